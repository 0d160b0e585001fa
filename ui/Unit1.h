#pragma once

#include "platform/controls/TButton.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TLabel.h"
#include "platform/forms/TForm.h"
#include "platform/forms/TFormClass.h"

namespace seven {

// The lucky-seven window. Everything it shows comes from its description,
// Unit1.dfm; the class holds only its controls and its two handlers.
class TForm1 final : public TForm {
public:
    using TForm::TForm;

    TImage* Image1 { nullptr };
    TButton* Button1 { nullptr };
    TLabel* Label1 { nullptr };
    TButton* Button2 { nullptr };
    TLabel* Label2 { nullptr };
    TLabel* Label3 { nullptr };
    TLabel* Label4 { nullptr };

    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
};

template <>
TFormClass const& FormClassOf<TForm1>();

}
