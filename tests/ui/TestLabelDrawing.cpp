// How a label draws, in pixels, on small window descriptions read by the real
// reader, each made so that one drawing rule shows: the opaque fill of the
// whole box, the text from the top-left corner, tabs, clipping, word wrap,
// "&", AutoSize, which of two overlapping controls covers the other, and the
// banner over a picture that is shown and then hidden.
//
// The labels draw in Verdana, upright, 32 px, which is DejaVu Sans here. Its
// numbers, in units of 2048 per em, from its hmtx, glyf and hhea tables: "H"
// begins 201 units right of the pen and its top lies 1493 units over the
// baseline, which is 1901 units below the top of the line. At 32 px: the ink
// of an "H" drawn at the box's corner begins 3 px right of it and 6 or 7 px
// below it.

#include "platform/application/TApplication.h"
#include "platform/controls/TClassRegistry.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TLabel.h"
#include "platform/forms/TForm.h"
#include "platform/forms/TFormClass.h"
#include "platform/forms/TFormReader.h"
#include "platform/palette/ScreenColours.h"
#include "tests/support/ActiveWindow.h"
#include "tests/support/JpegFixtures.h"
#include "tests/support/PictureFixtures.h"
#include "tests/support/PixelCounts.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RowName.h"
#include "tests/support/WindowColours.h"

#include <QPainter>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>

using namespace seven;
using seven::test::ActiveWindow;
using seven::test::At;
using seven::test::CountNotOf;
using seven::test::CountWhere;
using seven::test::FramedPicture;
using seven::test::JpegFixtures;
using seven::test::PrintTo;
using seven::test::RowName;
using seven::test::WindowColours;

namespace {

constexpr QRgb Lime = 0x00FF00;

// The smallest rectangle holding every pixel inside box that is not of the
// background colour.
QRect InkExtent(QImage const& image, QRect const& box, QRgb background)
{
    QRect extent;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (At(image, x, y) != background)
                extent |= QRect(x, y, 1, 1);
        }
    }
    return extent;
}

// The runs of rows inside box that hold ink: one for each line of text.
std::vector<QRect> InkLines(QImage const& image, QRect const& box, QRgb background)
{
    std::vector<QRect> lines;
    QRect line;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        QRect const row = InkExtent(image, QRect(box.left(), y, box.width(), 1), background);
        if (!row.isEmpty()) {
            line |= row;
        } else if (!line.isEmpty()) {
            lines.push_back(line);
            line = {};
        }
    }
    if (!line.isEmpty())
        lines.push_back(line);
    return lines;
}

// The labels' face, named by the installed family itself, not by the label's font.
QFont LabelFace()
{
    QFont font;
    font.setFamilies({ QStringLiteral("DejaVu Sans") });
    font.setPixelSize(32);
    return font;
}

// Text drawn by Qt alone, red on yellow, at the corner of an image of size.
QImage DrawnByQt(QString const& text, QSize size, int flags)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(WindowColours::Yellow);
    QPainter painter(&image);
    painter.setFont(LabelFace());
    painter.setPen(QColor(WindowColours::Red));
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignLeft | Qt::AlignTop | flags, text);
    return image;
}

// One label of a fixture description: upright Verdana 32 px in red, on
// yellow unless told otherwise, no AutoSize unless told otherwise.
std::string LabelObject(std::string const& name, QRect const& box, std::string const& caption, std::string const& more = {})
{
    std::string text = "  object " + name + ": TLabel\n";
    text += "    Left = " + std::to_string(box.x()) + "\n    Top = " + std::to_string(box.y()) + "\n";
    text += "    Width = " + std::to_string(box.width()) + "\n    Height = " + std::to_string(box.height()) + "\n";
    text += "    Caption = " + caption + "\n";
    if (more.find("AutoSize") == std::string::npos)
        text += "    AutoSize = False\n";
    if (more.find("Color") == std::string::npos)
        text += "    Color = clYellow\n    ParentColor = False\n";
    text += "    Font.Charset = DEFAULT_CHARSET\n    Font.Color = clRed\n    Font.Height = -32\n";
    text += "    Font.Name = 'Verdana'\n    Font.Style = []\n    ParentFont = False\n";
    return text + more + "  end\n";
}

std::string FixtureDescription(std::string const& controls)
{
    return "object Fixture: TFixtureForm\n"
           "  Left = 0\n  Top = 0\n  Width = 600\n  Height = 400\n  Caption = 'Fixture'\n"
           "  Color = clGradientActiveCaption\n"
           "  Font.Charset = DEFAULT_CHARSET\n  Font.Color = clWindowText\n  Font.Height = -11\n"
           "  Font.Name = 'MS Sans Serif'\n  Font.Style = []\n"
           "  PixelsPerInch = 96\n  TextHeight = 13\n"
        + controls + "end\n";
}

class LabelDrawing : public testing::Test {
protected:
    void Load(std::string const& controls, TDescriptionParser::ResourceLookup resources = nullptr)
    {
        static TFormClass const fixtureClass { "TFixtureForm", {}, {} };
        form = std::make_unique<TForm>();
        TFormReader(TClassRegistry::Standard(), &Application->PictureFormats())
            .Read(*form, fixtureClass, FixtureDescription(controls), std::move(resources));
    }

    TLabel& Label(char const* name) const
    {
        auto* label = dynamic_cast<TLabel*>(form->FindControl(QString::fromLatin1(name)));
        if (!label)
            throw std::logic_error(std::string("the fixture has no label ") + name);
        return *label;
    }

    QImage Render() const { return form->ClientArea().grab().toImage(); }

    std::unique_ptr<TForm> form;
};

TEST_F(LabelDrawing, FillsItsWholeBoxWithItsColourAndNothingAround)
{
    QRect const box(20, 30, 200, 60);
    Load(LabelObject("Label1", box, "'H'"));
    QImage const image = Render();
    QRect const ink = InkExtent(image, box, WindowColours::Yellow);
    ASSERT_FALSE(ink.isEmpty());
    ASSERT_LT(ink.right(), box.left() + 30) << "one letter's ink, or no fill at all";
    ASSERT_LT(ink.bottom(), box.top() + 40);
    // The text takes the top-left corner; the rest of the box is the label's colour.
    EXPECT_EQ(CountNotOf(image, box.adjusted(ink.right() + 1 - box.left(), 0, 0, 0), WindowColours::Yellow), 0);
    EXPECT_EQ(CountNotOf(image, box.adjusted(0, ink.bottom() + 1 - box.top(), 0, 0), WindowColours::Yellow), 0);
    // The fill ends at the box's edges.
    EXPECT_EQ(CountNotOf(image, box.adjusted(-1, -1, 1, 1), WindowColours::Window),
        CountNotOf(image, box, WindowColours::Window));
}

// A screen of 256 colours holds exactly the colours a window's controls are
// drawn in: the window and each label note theirs as they paint. The colours
// are ones no other test draws in, as the notes last for the process.
TEST_F(LabelDrawing, TheWindowAndALabelNoteTheColoursTheyAreDrawnIn)
{
    constexpr QRgb windowFill = 0x112233;
    constexpr QRgb labelFill = 0x445566;
    constexpr QRgb labelText = 0x778899;
    // Colours in a description are numbers: 0xBBGGRR.
    std::string description = FixtureDescription(LabelObject("Label1", QRect(20, 30, 200, 60), "'H'",
        "    Color = 6706500\n    ParentColor = False\n"));
    description.replace(description.find("clGradientActiveCaption"), 23, "3351057");
    description.replace(description.find("Font.Color = clRed"), 18, "Font.Color = 10061943");
    static TFormClass const fixtureClass { "TFixtureForm", {}, {} };
    form = std::make_unique<TForm>();
    TFormReader(TClassRegistry::Standard(), &Application->PictureFormats()).Read(*form, fixtureClass, description, nullptr);
    auto const noted = [](QRgb colour) {
        auto const& colours = Application->Colours().WindowColours();
        return std::ranges::find(colours, QColor(colour).rgb()) != colours.end();
    };
    ASSERT_FALSE(noted(windowFill) || noted(labelFill) || noted(labelText)) << "noted before any paint";

    QImage const image = Render();

    ASSERT_EQ(At(image, 5, 5), windowFill);
    ASSERT_EQ(At(image, 200, 80), labelFill);
    EXPECT_TRUE(noted(windowFill)) << "the window's colour";
    EXPECT_TRUE(noted(labelFill)) << "the label's colour";
    EXPECT_TRUE(noted(labelText)) << "the label's text colour";
}

TEST_F(LabelDrawing, ALabelOfTheWindowsColourCoversWhatLiesUnderIt)
{
    // Label2 takes the window's colour and lies over part of the yellow Label1:
    // an opaque Label2 shows no yellow there.
    QRect const under(20, 30, 200, 60);
    QRect const over(120, 50, 200, 60);
    Load(LabelObject("Label1", under, "''") + LabelObject("Label2", over, "''", "    ParentColor = True\n"));
    QImage const image = Render();
    EXPECT_EQ(CountNotOf(image, over, WindowColours::Window), 0);
    EXPECT_EQ(CountNotOf(image, QRect(20, 30, 100, 60), WindowColours::Yellow), 0);
}

TEST_F(LabelDrawing, TextStartsAtTheBoxsTopLeftCorner)
{
    QRect const box(40, 50, 300, 150);
    Load(LabelObject("Label1", box, "'H'"));
    QRect const ink = InkExtent(Render(), box, WindowColours::Yellow);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left() - box.left(), 2);
    EXPECT_LE(ink.left() - box.left(), 4);
    EXPECT_GE(ink.top() - box.top(), 5);
    EXPECT_LE(ink.top() - box.top(), 8);
    // An "H" 23 px high and 18 px wide, not stretched to the box.
    EXPECT_NEAR(ink.height(), 23, 1);
    EXPECT_NEAR(ink.width(), 18, 2);
}

TEST_F(LabelDrawing, ExpandsATabToTheNextTabStop)
{
    // Against the same text with a space: a tab moves the second "H" well past
    // where a space leaves it, and draws nothing of its own in between.
    QRect const tabbed(20, 30, 300, 50);
    QRect const spaced(20, 100, 300, 50);
    Load(LabelObject("Label1", tabbed, "'H'#9'H'") + LabelObject("Label2", spaced, "'H H'"));
    QImage const image = Render();
    auto const secondH = [&](QRect const& box) {
        // Past the first "H", which ends 21 px into the box.
        return InkExtent(image, box.adjusted(24, 0, 0, 0), WindowColours::Yellow).left() - box.left();
    };
    int const afterSpace = secondH(spaced);
    int const afterTab = secondH(tabbed);
    ASSERT_GT(afterSpace, 24);
    EXPECT_GE(afterTab, afterSpace + 20) << "the tab was drawn as a space or less";
    EXPECT_EQ(CountNotOf(image, QRect(tabbed.left() + 24, tabbed.top(), afterTab - 24, tabbed.height()), WindowColours::Yellow), 0);
}

TEST_F(LabelDrawing, ClipsItsTextToItsBox)
{
    // A caption far wider and taller than its box, in a window with nothing else.
    QRect const box(100, 100, 60, 20);
    Load(LabelObject("Label1", box, "'HHHHHHHHHH'"));
    QImage const image = Render();
    EXPECT_GT(CountNotOf(image, box, WindowColours::Yellow), 50) << "the text is drawn inside";
    EXPECT_EQ(CountNotOf(image, QRect(0, 0, image.width(), image.height()), WindowColours::Window),
        box.width() * box.height())
        << "a pixel outside the box is not the window's";
}

struct WrapCase {
    char const* name;
    std::string caption;
    bool wordWrap;
    // The lines of ink, each by its first character's row.
    int lines;
};

class LabelWrapping : public LabelDrawing, public testing::WithParamInterface<WrapCase> { };

TEST_P(LabelWrapping, BreaksLinesBetweenWordsOnlyWhenItWraps)
{
    // 100 px hold "HHHH" (4 x 24 px) but not "HH HH" (107 px).
    QRect const box(20, 30, 100, 200);
    std::string const more = GetParam().wordWrap ? "    WordWrap = True\n" : "";
    Load(LabelObject("Label1", box, GetParam().caption, more));
    QImage const image = Render();
    auto const lines = InkLines(image, box, WindowColours::Yellow);
    ASSERT_EQ(static_cast<int>(lines.size()), GetParam().lines);
    int const lineSpacing = QFontMetrics(LabelFace()).lineSpacing();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        // Each line left-aligned, one line spacing below the one before.
        EXPECT_GE(lines[i].left() - box.left(), 2);
        EXPECT_LE(lines[i].left() - box.left(), 4);
        EXPECT_NEAR(lines[i].top() - box.top(), 6 + static_cast<int>(i) * lineSpacing, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Captions, LabelWrapping,
    testing::Values(WrapCase { "TwoWordsOnTwoLines", "'HH HH'", true, 2 },
        WrapCase { "ThreeWordsOnThreeLines", "'HHH HH HHH'", true, 3 },
        WrapCase { "TwoShortWordsShareALine", "'H H HHH'", true, 2 },
        WrapCase { "WithoutWordWrapOneLine", "'HH HH'", false, 1 },
        WrapCase { "ALongWordIsNotBroken", "'HHHHHHHH'", true, 1 }),
    RowName());

TEST_F(LabelWrapping, KeepsWrappedLinesInsideTheBox)
{
    // Eight lines of text in a box of two: nothing below it.
    QRect const box(20, 30, 100, 80);
    Load(LabelObject("Label1", box, "'HH HH HH HH HH HH HH HH'", "    WordWrap = True\n"));
    QImage const image = Render();
    EXPECT_EQ(InkLines(image, box, WindowColours::Yellow).size(), 2u);
    EXPECT_EQ(CountNotOf(image, QRect(0, box.bottom() + 1, image.width(), image.height() - box.bottom() - 1), WindowColours::Window), 0);
}

struct MnemonicCase {
    char const* name;
    std::string caption;
    // What is drawn: the text as Qt draws it without any "&" handling.
    QString shown;
    // The character drawn underlined, if any.
    int underlined;
};

class LabelMnemonic : public LabelDrawing, public testing::WithParamInterface<MnemonicCase> { };

TEST_P(LabelMnemonic, DrawsNoAmpersandOfItsOwnAndUnderlinesTheNextCharacter)
{
    QRect const box(20, 30, 200, 60);
    Load(LabelObject("Label1", box, GetParam().caption));
    QImage const drawn = Render().copy(box);
    QImage const plain = DrawnByQt(GetParam().shown, box.size(), 0);
    // Over the underline, the label shows exactly the plain text.
    int const underlineTop = QFontMetrics(LabelFace()).ascent() + 1;
    EXPECT_TRUE(drawn.copy(0, 0, box.width(), underlineTop) == plain.copy(0, 0, box.width(), underlineTop))
        << "over the underline, the label does not show the plain text " << GetParam().shown.toStdString();

    // Under it, a line spans the underlined character and nothing else is new.
    QImage const lower = drawn.copy(0, underlineTop, box.width(), box.height() - underlineTop);
    QImage const plainLower = plain.copy(0, underlineTop, box.width(), box.height() - underlineTop);
    if (GetParam().underlined < 0) {
        EXPECT_TRUE(lower == plainLower) << "something is drawn under the text";
        return;
    }
    QFontMetrics const metrics(LabelFace());
    QString const shown = GetParam().shown;
    int const from = metrics.horizontalAdvance(shown.left(GetParam().underlined));
    int const to = metrics.horizontalAdvance(shown.left(GetParam().underlined + 1));
    QRect const line = InkExtent(lower, lower.rect(), WindowColours::Yellow);
    ASSERT_FALSE(line.isEmpty()) << "nothing is underlined";
    EXPECT_NEAR(line.left(), from, 1);
    EXPECT_NEAR(line.right() + 1, to, 1);
    EXPECT_LE(line.height(), 3) << "a thin line";
}

INSTANTIATE_TEST_SUITE_P(Captions, LabelMnemonic,
    testing::Values(MnemonicCase { "UnderlinesTheFirstLetter", "'&Hello'", "Hello", 0 },
        MnemonicCase { "UnderlinesALetterInside", "'He&llo'", "Hello", 2 },
        MnemonicCase { "DoubledIsOneAmpersand", "'A&&B'", "A&B", -1 },
        MnemonicCase { "OnlyTheDoubledOne", "'&&'", "&", -1 },
        MnemonicCase { "PlainTextIsDrawnAsItIs", "'Hello'", "Hello", -1 }),
    RowName());

// The boxes an AutoSize label takes in DejaVu Sans at 32 px, written down
// from the font's own tables, read with a small script of ours and not with
// Qt: a box is ceil(a * 32 / 2048) px wide, a being the sum of the advance
// widths, in units of 2048 per em, of the text's characters in the hmtx
// table, and 30 + 8 = 38 px high, the ascender 1901 and the descender 483 of
// the hhea table, each rounded. A tab moves to the next multiple of 152 px,
// eight times the rounded width of "x" (1212 units, 19 px).
struct AutoSizeCase {
    char const* name;
    std::string caption;
    QSize box;
};

class LabelAutoSize : public LabelDrawing, public testing::WithParamInterface<AutoSizeCase> { };

TEST_P(LabelAutoSize, TakesTheMeasuredOneLineExtentAndKeepsItsCorner)
{
    // Stored far too small and far too large: either way the box becomes the text's.
    for (QRect const stored : { QRect(30, 40, 10, 10), QRect(30, 40, 500, 300) }) {
        SCOPED_TRACE(std::to_string(stored.width()) + "x" + std::to_string(stored.height()) + " stored");
        Load(LabelObject("Label1", stored, GetParam().caption, "    AutoSize = True\n"));
        QRect const expected(stored.topLeft(), GetParam().box);
        EXPECT_EQ(Label("Label1").BoundsRect(), expected);
        // On screen: the yellow fill covers exactly that box, its last
        // column and row included, and nothing beyond.
        QImage const image = Render();
        EXPECT_EQ(CountNotOf(image, expected.adjusted(-1, -1, 1, 1), WindowColours::Window),
            CountNotOf(image, expected, WindowColours::Window));
        EXPECT_EQ(At(image, expected.bottomRight()), WindowColours::Yellow);
        EXPECT_EQ(At(image, expected.topLeft()), WindowColours::Yellow);
    }
}

INSTANTIATE_TEST_SUITE_P(Captions, LabelAutoSize,
    // "Hello world": 11481 units, 179.4 px. "Счастливая семерка!!!": 24645
    // units, 385.1 px. "Hello": 5191 units, 81.1 px. "A&B": 4403 units, 68.8
    // px. "H", a tab, "H": 152 px and 1540 units, 176.1 px.
    testing::Values(AutoSizeCase { "Words", "'Hello world'", { 180, 38 } },
        AutoSizeCase { "Cyrillic", "'Счастливая семерка!!!'", { 386, 38 } },
        AutoSizeCase { "UnderlinedLetter", "'&Hello'", { 82, 38 } },
        AutoSizeCase { "DoubledAmpersand", "'A&&B'", { 69, 38 } }, AutoSizeCase { "Tab", "'H'#9'H'", { 177, 38 } }),
    RowName());

TEST_F(LabelAutoSize, SizesItselfAgainWhenItsCaptionChanges)
{
    Load(LabelObject("Label1", QRect(30, 40, 10, 10), "'H'", "    AutoSize = True\n"));
    // "HHHH HHHH": 12971 units, 202.7 px; "H": 1540 units, 24.1 px.
    Label("Label1").SetCaption(QStringLiteral("HHHH HHHH"));
    EXPECT_EQ(Label("Label1").BoundsRect(), QRect(30, 40, 203, 38));
    Label("Label1").SetCaption(QStringLiteral("H"));
    EXPECT_EQ(Label("Label1").BoundsRect(), QRect(30, 40, 25, 38));
}

TEST_F(LabelAutoSize, WithoutItTheStoredBoxStaysWhateverTheText)
{
    QRect const stored(30, 40, 50, 20);
    Load(LabelObject("Label1", stored, "'HHHHHHHH HHHH'"));
    EXPECT_EQ(Label("Label1").BoundsRect(), stored);
    Label("Label1").SetCaption(QString());
    EXPECT_EQ(Label("Label1").BoundsRect(), stored);
}

TEST_F(LabelDrawing, TheLaterOfTwoOverlappingControlsCoversTheEarlier)
{
    // Label1 yellow, then Label2 lime over its lower-right part.
    Load(LabelObject("Label1", QRect(20, 30, 100, 60), "''")
        + LabelObject("Label2", QRect(60, 50, 100, 60), "''", "    Color = clLime\n    ParentColor = False\n"));
    QImage const image = Render();
    EXPECT_EQ(CountNotOf(image, QRect(60, 50, 60, 40), Lime), 0) << "the overlap is the later label's";
    EXPECT_EQ(CountNotOf(image, QRect(20, 30, 40, 60), WindowColours::Yellow), 0);
    EXPECT_EQ(CountNotOf(image, QRect(120, 50, 40, 60), Lime), 0);
}

// A picture of one colour, blue, under a banner over its lower-left corner.
class BannerOverPicture : public LabelDrawing {
protected:
    static constexpr QRect PictureBox { 40, 30, 200, 150 };
    static constexpr QRect BannerBox { 20, 150, 120, 50 };
    static constexpr QRect Overlap { 40, 150, 100, 30 };

    void SetUp() override
    {
        TByteRun const picture = FramedPicture(JpegFixtures::Encode(JpegFixtures::FlatColour(16, 12, 0, 0, 255), {}));
        std::string const image = "  object Image1: TImage\n    Left = 40\n    Top = 30\n    Width = 200\n    Height = 150\n"
                                  "    Picture.Data = {resource 'blue.picture'}\n    Stretch = True\n  end\n";
        Load(image + LabelObject("Label1", BannerBox, "''"), [picture](std::string_view) { return std::optional<TByteRun>(picture); });
        ASSERT_TRUE(ActiveWindow::Show(*form));
    }

    // What the window holds on screen, without painting it again.
    QImage OnScreen() const
    {
        QImage const grabbed = form->screen()->grabWindow(form->winId()).toImage();
        QPoint const client = form->ClientArea().mapTo(form.get(), QPoint(0, 0));
        return grabbed.copy(QRect(client, form->ClientArea().size()));
    }

    static bool IsBlue(QRgb colour) { return qBlue(colour) > 240 && qRed(colour) < 16 && qGreen(colour) < 16; }

    static int CountNotBlue(QImage const& image, QRect const& box)
    {
        return CountWhere(image, box, [](QRgb colour) { return !IsBlue(colour); });
    }
};

TEST_F(BannerOverPicture, TheBannerCoversThePicturesCorner)
{
    QImage const image = OnScreen();
    EXPECT_EQ(CountNotOf(image, Overlap, WindowColours::Yellow), 0);
    EXPECT_EQ(CountNotBlue(image, PictureBox.adjusted(0, 0, 0, Overlap.top() - PictureBox.bottom() - 1)), 0);
    EXPECT_EQ(CountNotBlue(image, QRect(Overlap.right() + 1, Overlap.top(), PictureBox.right() - Overlap.right(), Overlap.height())), 0);
}

TEST_F(BannerOverPicture, HidingThePictureGivesTheWindowColourAndKeepsTheBanner)
{
    form->FindControl(QStringLiteral("Image1"))->SetVisible(false);
    // Bounded by far more than one paint takes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return CountNotOf(OnScreen(), QRect(200, 40, 30, 30), WindowColours::Window) == 0; }, 3000))
        << "the picture's box never became the window's colour";
    QImage const image = OnScreen();
    QRegion const uncovered = QRegion(PictureBox) - QRegion(BannerBox);
    for (QRect const& part : uncovered)
        EXPECT_EQ(CountNotOf(image, part, WindowColours::Window), 0);
    EXPECT_EQ(CountNotOf(image, BannerBox, WindowColours::Yellow), 0) << "the banner's part over the picture was not drawn again";
}

}
