#pragma once

#include "platform/core/TColor.h"
#include "platform/core/TPersistent.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>

namespace seven {

// A font as a window description gives it: face name, height in pixels
// (negative: without internal leading), style, colour and character set.
class TFont final : public TPersistent {
public:
    enum Style : unsigned {
        Bold = 1,
        Italic = 2,
        Underline = 4,
        StrikeOut = 8,
    };

    static TPropertyTable const& ClassProperties();
    TPropertyTable const& Properties() const override { return ClassProperties(); }

    // The installed faces to draw a named face with, best first.
    static QStringList LookAlikesOf(QString const& face);

    QString const& Name() const { return m_name; }
    int Height() const { return m_height; }
    unsigned Styles() const { return m_styles; }
    TColor Color() const { return m_color; }
    int Charset() const { return m_charset; }

    void SetName(QString name);
    void SetHeight(int height);
    void SetSize(int points);
    void SetStyles(unsigned styles);
    void SetColor(TColor color);
    void SetCharset(int charset);
    void Assign(TFont const& other);

    // Called after every change, so the control using the font can redraw.
    void SetOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }

    QFont ToQFont() const;

    friend bool operator==(TFont const& a, TFont const& b);

private:
    template <class T>
    void Change(T& field, T value)
    {
        if (field == value)
            return;
        field = std::move(value);
        Changed();
    }
    void Changed();

    QString m_name { QStringLiteral("MS Sans Serif") };
    int m_height { -11 };
    unsigned m_styles { 0 };
    TColor m_color { TColor::System(TColor::WindowText) };
    int m_charset { 1 };
    std::function<void()> m_onChange;
};

}
