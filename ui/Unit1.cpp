#include "ui/Unit1.h"

#include "ui/Form1Game.h"

namespace seven {

namespace {

QString TextOf(DigitText const& digit)
{
    return QString::fromStdString(digit);
}

}

void TForm1::Button1Click(TObject*)
{
    TSpinGame& game = Form1Game::Of(*this);
    game.Spin();
    auto const& digits = game.Digits();
    Label1->SetCaption(TextOf(digits[0]));
    Label2->SetCaption(TextOf(digits[1]));
    Label3->SetCaption(TextOf(digits[2]));
    // A spin without a seven leaves a shown picture where it is.
    if (game.PictureVisible())
        Image1->SetVisible(true);
}

void TForm1::Button2Click(TObject*)
{
    Form1Game::Of(*this).HidePicture();
    Image1->SetVisible(false);
}

template <>
TFormClass const& FormClassOf<TForm1>()
{
    static TFormClass const formClass {
        "TForm1",
        {
            PublishedField("Image1", &TForm1::Image1),
            PublishedField("Button1", &TForm1::Button1),
            PublishedField("Label1", &TForm1::Label1),
            PublishedField("Button2", &TForm1::Button2),
            PublishedField("Label2", &TForm1::Label2),
            PublishedField("Label3", &TForm1::Label3),
            PublishedField("Label4", &TForm1::Label4),
        },
        {
            PublishedMethod("Button1Click", &TForm1::Button1Click),
            PublishedMethod("Button2Click", &TForm1::Button2Click),
        },
        {
            { "Image1", "Призовая картинка", "Фотография-приз: появляется, когда выпадает семерка", "Призовая картинка показана",
                "Призовая картинка скрыта" },
        },
    };
    return formClass;
}

}
