// The faces the window description names are not on Linux: each is mapped to
// an installed look-alike. These tests read what Qt and fontconfig really draw
// with: the family and style of every run of glyphs in each text the window
// shows, and that no character falls to a missing glyph.

#include "platform/core/TFont.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/RowName.h"

#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QToolTip>

#include <string>

using namespace seven;
using seven::test::MainWindowFixture;
using seven::test::RowName;

namespace {

QList<QGlyphRun> GlyphRunsOf(QFont const& font, QString const& text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return layout.glyphRuns();
}

std::string Face(QRawFont const& font)
{
    return (font.familyName() + QLatin1Char(' ') + font.styleName()).toStdString();
}

// Checks that every glyph of text comes from the face named, none missing.
void ExpectDrawnIn(QFont const& font, QString const& text, QString const& family, std::string const& style)
{
    QList<QGlyphRun> const runs = GlyphRunsOf(font, text);
    ASSERT_FALSE(runs.isEmpty());
    qsizetype glyphs = 0;
    for (QGlyphRun const& run : runs) {
        // Qt names the face it tried first after the substitute, in lower case.
        EXPECT_EQ(run.rawFont().familyName().compare(family, Qt::CaseInsensitive), 0) << Face(run.rawFont());
        EXPECT_EQ(run.rawFont().styleName().toStdString(), style);
        EXPECT_FALSE(run.glyphIndexes().contains(0u)) << "a character without a glyph in " << Face(run.rawFont());
        glyphs += run.glyphIndexes().size();
    }
    EXPECT_EQ(glyphs, text.size()) << "every character is one glyph in these texts";
}

// Checks that the face Qt picks for the font itself has every character of text.
void ExpectFaceCovers(QFont const& font, QString const& text)
{
    QRawFont const face = QRawFont::fromFont(font);
    ASSERT_TRUE(face.isValid());
    for (QChar const character : text)
        EXPECT_TRUE(face.supportsCharacter(character)) << Face(face) << " lacks U+" << std::hex << int(character.unicode());
}

struct ShownText {
    char const* name;
    QFont (*font)(TForm1 const& form);
    char const* text;
    char const* family;
    char const* drawnFamily;
    char const* drawnStyle;
    bool faceCoversText;
};

class WindowText : public MainWindowFixture, public testing::WithParamInterface<ShownText> { };

TEST_P(WindowText, IsDrawnInTheLookAlikeWithoutMissingGlyphs)
{
    ShownText const& shown = GetParam();
    QFont const font = shown.font(*form);
    QString const text = QString::fromUtf8(shown.text);
    EXPECT_EQ(QFontInfo(font).family().toStdString(), shown.family);
    ExpectDrawnIn(font, text, QString::fromUtf8(shown.drawnFamily), shown.drawnStyle);
    if (shown.faceCoversText)
        ExpectFaceCovers(font, text);
}

QFont DigitFont(TForm1 const& form)
{
    return form.Label1->Font().ToQFont();
}

INSTANTIATE_TEST_SUITE_P(Controls, WindowText,
    testing::Values(
        ShownText { "Digits", DigitFont, "0123456789", "Comic Neue", "Comic Neue", "Bold Italic", true },
        ShownText { "Banner", [](TForm1 const& form) { return form.Label4->Font().ToQFont(); },
            "Счастливая семерка!!!", "DejaVu Sans", "DejaVu Sans", "Bold Oblique", true },
        ShownText { "Button1", [](TForm1 const& form) { return form.Button1->font(); }, "вращать", "DejaVu Sans",
            "DejaVu Sans", "Book", true },
        ShownText { "Button2", [](TForm1 const& form) { return form.Button2->font(); }, "убрать картинку",
            "DejaVu Sans", "DejaVu Sans", "Book", true },
        // Comic Neue has no Cyrillic: letters in a digit label come from the next substitute.
        ShownText { "CyrillicInADigitLabel", DigitFont, "Счастливая", "Comic Neue", "DejaVu Sans", "Bold Oblique",
            false }),
    RowName());

TEST(ToolTipFont, HasEveryLetterOfLabel1sHint)
{
    // The tool-tip takes the desktop's font, whichever that is; it must not
    // show boxes for the Cyrillic hint.
    QString const hint = QStringLiteral("первая семерка");
    for (QGlyphRun const& run : GlyphRunsOf(QToolTip::font(), hint)) {
        SCOPED_TRACE(Face(run.rawFont()));
        EXPECT_FALSE(run.glyphIndexes().contains(0u));
    }
    ExpectFaceCovers(QToolTip::font(), hint);
}

struct Substitution {
    char const* name;
    unsigned styles;
    char const* family;
    char const* style;
};

class FontSubstitution : public testing::TestWithParam<Substitution> { };

TEST_P(FontSubstitution, PicksTheInstalledFaceOfTheSameStyleRatherThanASlantedCopy)
{
    TFont described;
    described.SetName(QString::fromUtf8(GetParam().name));
    described.SetStyles(GetParam().styles);
    described.SetHeight(-32);
    QFont const font = described.ToQFont();

    QFontInfo const info(font);
    EXPECT_EQ(info.family().toStdString(), GetParam().family);
    EXPECT_EQ(info.bold(), (GetParam().styles & TFont::Bold) != 0);
    EXPECT_EQ(info.italic(), (GetParam().styles & TFont::Italic) != 0);
    EXPECT_EQ(QRawFont::fromFont(font).styleName().toStdString(), GetParam().style);
}

constexpr unsigned BoldItalic = TFont::Bold | TFont::Italic;

INSTANTIATE_TEST_SUITE_P(Faces, FontSubstitution,
    testing::Values(Substitution { "Comic Sans MS", 0, "Comic Neue", "Regular" },
        Substitution { "Comic Sans MS", TFont::Bold, "Comic Neue", "Bold" },
        Substitution { "Comic Sans MS", TFont::Italic, "Comic Neue", "Italic" },
        Substitution { "Comic Sans MS", BoldItalic, "Comic Neue", "Bold Italic" },
        Substitution { "Verdana", 0, "DejaVu Sans", "Book" },
        Substitution { "Verdana", TFont::Bold, "DejaVu Sans", "Bold" },
        Substitution { "Verdana", TFont::Italic, "DejaVu Sans", "Oblique" },
        Substitution { "Verdana", BoldItalic, "DejaVu Sans", "Bold Oblique" },
        Substitution { "MS Sans Serif", 0, "DejaVu Sans", "Book" },
        Substitution { "MS Sans Serif", TFont::Bold, "DejaVu Sans", "Bold" },
        Substitution { "MS Sans Serif", TFont::Italic, "DejaVu Sans", "Oblique" },
        Substitution { "MS Sans Serif", BoldItalic, "DejaVu Sans", "Bold Oblique" }),
    [](auto const& info) {
        std::string name = std::string(info.param.name) + "_" + info.param.style;
        std::erase(name, ' ');
        return name;
    });

}
