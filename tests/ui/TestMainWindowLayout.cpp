// The window as its description lays it out: each control's class, box,
// caption, font, colours, visibility and hint, the window's own caption,
// colour, font and outer box, and the rescaling asked for a denser screen
// (TestScreenDensity.cpp lays the window out on screens of other densities).

#include "platform/application/TApplication.h"
#include "tests/support/Form1Description.h"
#include "tests/support/KnownSeeds.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/RowName.h"
#include "tests/support/WindowColours.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <typeindex>

using namespace seven;
using seven::test::Form1Description;
using seven::test::MainWindowFixture;
using seven::test::RowName;
using seven::test::WindowColours;

namespace {

// A font as asked for and as drawn: requestedFamily is the name the description gives,
// installedFamily the look-alike that must really be used. The colour has no alpha byte, since the
// tests mask it off.
struct FontLook {
    QString requestedFamily;
    QString installedFamily;
    int pixelSize;
    bool bold;
    bool italic;
    QRgb colour;
};

FontLook const DigitFont { "Comic Sans MS", "Comic Neue", 64, true, true, WindowColours::Red };
FontLook const BannerFont { "Verdana", "DejaVu Sans", 32, true, true, WindowColours::Red };
FontLook const WindowFont { "MS Sans Serif", "DejaVu Sans", 11, false, false, WindowColours::Text };

// One row of the expected layout. The autoSize and wordWrap values are compared only for labels,
// as the other classes skip that check.
struct ControlCase {
    char const* name;
    // A type_index, because type_info itself cannot be copied and test parameters are.
    std::type_index type;
    // An AutoSize label keeps only the top-left; its size is its text's.
    QRect box;
    QString caption;
    FontLook font;
    QRgb colour;
    bool visible;
    bool autoSize;
    bool wordWrap;
    QString hint;
    bool showHint;
};

// Each row runs through the three ControlLayout tests, so seven rows make 21 tests. Label4's 0 by
// 0 size is never compared: SitsInItsBox replaces it with the measured extent of the caption.
std::vector<ControlCase> const Controls {
    { "Image1", typeid(TImage), { 384, 128, 441, 321 }, {}, WindowFont, WindowColours::Window, false, false, false, {}, false },
    { "Label1", typeid(TLabel), { 408, 0, 100, 121 }, {}, DigitFont, WindowColours::Window, true, false, false, "первая семерка", true },
    { "Label2", typeid(TLabel), { 536, 0, 150, 113 }, {}, DigitFont, WindowColours::Window, true, false, true, {}, false },
    { "Label3", typeid(TLabel), { 696, 0, 150, 100 }, {}, DigitFont, WindowColours::Window, true, false, false, {}, false },
    { "Label4", typeid(TLabel), { 8, 296, 0, 0 }, "Счастливая семерка!!!", BannerFont, WindowColours::Yellow, true, true, false, {}, false },
    { "Button1", typeid(TButton), { 48, 56, 145, 65 }, "вращать", WindowFont, WindowColours::Window, true, false, false, {}, false },
    { "Button2", typeid(TButton), { 48, 184, 177, 57 }, "убрать картинку", WindowFont, WindowColours::Window, true, false, false, {}, false },
};

// A control that is neither label nor button, such as Image1, yields an empty string, which
// matches the empty caption in its row.
QString CaptionOf(TControl const& control)
{
    if (auto const* label = dynamic_cast<TLabel const*>(&control))
        return label->Caption();
    if (auto const* button = dynamic_cast<TButton const*>(&control))
        return button->Caption();
    return {};
}

// The banner's font at its undoubled 32 pixels, built without TFont, as the yardstick for the
// double-density test.
QFont BannerQFont()
{
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(32);
    font.setBold(true);
    font.setItalic(true);
    return font;
}

// The one-line extent of a text as Qt measures it, independently of the label.
QSize TextExtent(QFont const& font, QString const& text)
{
    return QFontMetrics(font).size(Qt::TextSingleLine, text);
}

class ControlLayout : public MainWindowFixture, public testing::WithParamInterface<ControlCase> {
protected:
    // Looks the control up by name on every call and gives null if it is missing, so each test
    // asserts on it before dereferencing.
    TControl* Control() const { return form->FindControl(QString::fromLatin1(GetParam().name)); }
};

TEST_P(ControlLayout, IsMadeAsDescribed)
{
    // Needed for the isVisible() check below: Qt reports a widget as invisible until its window is
    // shown, whatever its own setting.
    ShowWindow();
    auto const& expected = GetParam();
    ASSERT_NE(Control(), nullptr) << expected.name << " was not created";
    TControl& control = *Control();
    // Applied to a reference, typeid gives the object's real class, so a control of a derived
    // class would fail here where a dynamic_cast would accept it.
    EXPECT_EQ(std::type_index(typeid(control)), expected.type);
    EXPECT_EQ(control.Parent(), form.get());
    // The two parents differ: the control's own parent is the form, while its Qt parent is the
    // form's client area.
    EXPECT_EQ(control.Widget().parentWidget(), &form->ClientArea());
    EXPECT_EQ(CaptionOf(control), expected.caption);
    EXPECT_EQ(control.Visible(), expected.visible);
    EXPECT_EQ(control.Widget().isVisible(), expected.visible);
    // The mask drops the alpha byte, which rgb() always fills in: 0xFFFF0000 becomes 0x00FF0000.
    EXPECT_EQ(control.Color().Resolve().rgb() & RGB_MASK, expected.colour);
    EXPECT_EQ(control.Hint(), expected.hint);
    EXPECT_EQ(control.ShowHint(), expected.showHint);
    if (auto const* label = dynamic_cast<TLabel const*>(&control)) {
        EXPECT_EQ(label->AutoSize(), expected.autoSize);
        EXPECT_EQ(label->WordWrap(), expected.wordWrap);
    }
}

TEST_P(ControlLayout, SitsInItsBox)
{
    auto const& expected = GetParam();
    ASSERT_NE(Control(), nullptr);
    TControl& control = *Control();
    // A copy, as the parameter is const. For Label4 setSize keeps the corner (8, 296) and changes
    // only the width and height.
    QRect box = expected.box;
    if (expected.autoSize)
        box.setSize(TextExtent(control.Font().ToQFont(), expected.caption));
    EXPECT_EQ(control.BoundsRect(), box);
    EXPECT_EQ(control.Widget().geometry(), box) << "the widget follows the bounds";
}

TEST_P(ControlLayout, UsesItsFont)
{
    auto const& expected = GetParam().font;
    ASSERT_NE(Control(), nullptr);
    TFont const& font = Control()->Font();
    QFont const drawn = font.ToQFont();
    EXPECT_EQ(font.Name(), expected.requestedFamily);
    EXPECT_EQ(drawn.families().value(0), expected.installedFamily) << "the look-alike is asked for by name";
    // The line above checks the name that is asked for; QFontInfo tells which family Qt found. If
    // the look-alike is not installed, only this check fails.
    EXPECT_EQ(QFontInfo(drawn).family(), expected.installedFamily);
    EXPECT_EQ(drawn.pixelSize(), expected.pixelSize);
    EXPECT_EQ(drawn.bold(), expected.bold);
    EXPECT_EQ(drawn.italic(), expected.italic);
    EXPECT_EQ(font.Color().Resolve().rgb() & RGB_MASK, expected.colour);
}

INSTANTIATE_TEST_SUITE_P(Description, ControlLayout, testing::ValuesIn(Controls),
    RowName());

using WindowLayout = MainWindowFixture;

TEST_F(WindowLayout, FieldsAreTheDescribedControlsInCreationOrder)
{
    std::vector<TControl*> const fields { form->Image1, form->Label1, form->Label2, form->Label3, form->Label4,
        form->Button1, form->Button2 };
    EXPECT_EQ(form->Controls(), fields);

    // Qt paints siblings in the order of its child list: later covers earlier.
    std::vector<QWidget*> stacked;
    // The child list can hold objects that are not widgets, so they are filtered out before the
    // order is compared.
    for (auto* child : form->ClientArea().children()) {
        if (auto* widget = qobject_cast<QWidget*>(child))
            stacked.push_back(widget);
    }
    std::vector<QWidget*> const painted { form->Image1, form->Label1, form->Label2, form->Label3, form->Label4,
        form->Button1, form->Button2 };
    EXPECT_EQ(stacked, painted);
}

TEST_F(WindowLayout, HasItsCaptionColourAndFont)
{
    EXPECT_EQ(form->objectName(), "Form1");
    EXPECT_EQ(form->Caption(), "Form1");
    EXPECT_EQ(form->windowTitle(), "Form1");
    // This is the stored value, which refers to a scheme colour and is no RGB value itself; the
    // next line checks what it resolves to. A form that stored the resolved colour would pass
    // there and fail here.
    EXPECT_EQ(form->Color(), TColor(0xFF00001B)) << "clGradientActiveCaption";
    EXPECT_EQ(form->Color().Resolve().rgb() & RGB_MASK, WindowColours::Window);
    EXPECT_EQ(form->Font().Name(), "MS Sans Serif");
    // Negative as in Windows font descriptions, where the sign marks a character height rather
    // than a cell height. It stands for the 11 pixels that the buttons' font is checked for below.
    EXPECT_EQ(form->Font().Height(), -11);
    EXPECT_EQ(form->Font().Charset(), 1);
    EXPECT_EQ(form->Font().Color(), TColor(0xFF000008)) << "clWindowText";
    EXPECT_EQ(form->Font().Styles(), 0u);
    EXPECT_EQ(form->PixelsPerInch(), 96);
    EXPECT_EQ(form->TextHeight(), 13);
}

TEST_F(WindowLayout, ButtonsDrawWithTheWindowFont)
{
    QFont const windowFont = form->Font().ToQFont();
    for (TButton* button : { form->Button1, form->Button2 }) {
        EXPECT_TRUE(button->ParentFont());
        EXPECT_EQ(button->font().family(), "DejaVu Sans") << "the window's MS Sans Serif, by its look-alike";
        EXPECT_EQ(button->font().pixelSize(), 11);
        EXPECT_FALSE(button->font().bold());
        EXPECT_EQ(button->palette().color(QPalette::ButtonText).rgb() & RGB_MASK, WindowColours::Text);
    }
    EXPECT_EQ(form->Button1->font(), windowFont);
}

TEST_F(WindowLayout, OuterBoxIsTheDescribedOneOnceShown)
{
    // The offscreen platform draws no real frame but reports one, so the outer
    // box, frame included, is measurable here as on a desktop.
    ShowWindow();
    ASSERT_TRUE(OuterBoxBecomesTheDescribedOne());
    EXPECT_EQ(form->BoundsRect(), DescribedOuterBox);
    // Strictly less than the outer width of 870: equality would mean that the frame was left out
    // of the reckoning.
    EXPECT_LT(form->geometry().width(), 870) << "the client area is the outer box less the frame";
}

TEST_F(WindowLayout, CarriesTheProgramIcon)
{
    QImage const icon(QStringLiteral(":/resources/MAINICON"));
    ASSERT_EQ(icon.size(), QSize(32, 32));
    QImage const drawn(QStringLiteral(SEVEN_ICON_FILE));
    ASSERT_FALSE(drawn.isNull()) << SEVEN_ICON_FILE;
    // QImage's comparison fails when the formats differ, so both sides are converted first. RGB32
    // ignores transparency here; the ARGB32 comparison at the end includes it.
    EXPECT_EQ(icon.convertToFormat(QImage::Format_RGB32), drawn.convertToFormat(QImage::Format_RGB32))
        << "the carried icon has the pixels of the icon as drawn";
    // Read from the unconverted image: colorCount is the length of the palette, and a 32-bit image
    // has none and would give 0.
    EXPECT_EQ(icon.colorCount(), 16) << "a 16-colour icon";
    QImage const shown = form->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(shown, icon.convertToFormat(QImage::Format_ARGB32));
}

TEST_F(WindowLayout, ScrollsWhenSmallerThanItsControlsAndNotOtherwise)
{
    ShowWindow();
    auto* scroller = form->findChild<QScrollArea*>();
    ASSERT_NE(scroller, nullptr);
    // The size may settle only after the window is shown. Scroll bars looked at earlier could
    // belong to a passing smaller size.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->frameGeometry().size() == QSize(870, 500); }, 3000));
    EXPECT_FALSE(scroller->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(scroller->verticalScrollBar()->isVisible());

    // resize() sets the size without the frame, so it is size() and not frameGeometry() that must
    // read 400 by 200 afterwards. Both sides are less than the controls need, so both bars must
    // appear.
    form->resize(400, 200);
    EXPECT_TRUE(QTest::qWaitFor([&] { return scroller->horizontalScrollBar()->isVisible(); }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return scroller->verticalScrollBar()->isVisible(); }, 3000));
    EXPECT_EQ(form->size(), QSize(400, 200)) << "the window is resizable";
    // Label3 ends at 846, Label4's bottom edge is the lowest of the visible controls.
    EXPECT_EQ(form->ClientArea().minimumWidth(), 846);
    // Image1 is still hidden; if it were counted, the height would be 128 + 321 = 449 instead.
    EXPECT_EQ(form->ClientArea().minimumHeight(), form->Label4->Top() + form->Label4->Height());
}

TEST_F(WindowLayout, ScrollExtentFollowsEveryChangeOfAVisibleControl)
{
    ShowWindow();
    QWidget const& client = form->ClientArea();
    // Reads the size anew at each call, so every check sees the extent after the latest change.
    auto extent = [&] { return client.minimumSize(); };
    // Label3 ends at 846; the banner's bottom edge at 296 + its measured height.
    int const bannerBottom = form->Label4->Top() + form->Label4->Height();
    EXPECT_EQ(extent(), QSize(846, bannerBottom));

    SpinFrom(test::KnownSeeds::Winning);
    // Only the height grows: the picture's right edge is at 384 + 441 = 825, short of Label3's
    // 846.
    EXPECT_EQ(extent(), QSize(846, 449)) << "the shown picture reaches down to 128 + 321";
    ClickHide();
    EXPECT_EQ(extent(), QSize(846, bannerBottom)) << "a hidden picture needs no room";

    // Changed through Qt, not through the control's own setters.
    form->Label3->Widget().setGeometry(696, 0, 250, 100);
    // 696 + 250 = 946, so the form must notice a geometry change that it did not make itself.
    EXPECT_EQ(extent(), QSize(946, bannerBottom));
    form->Label3->Widget().hide();
    EXPECT_EQ(extent(), QSize(686, bannerBottom)) << "Label2 ends at 536 + 150";
    // Hiding the widget through Qt has to show in the control's own property too, or the two would
    // disagree.
    EXPECT_FALSE(form->Label3->Visible());
}

TEST_F(WindowLayout, DoubleDensityMakesTheDigitsTallerOnScreen)
{
    // Whatever the measured ratio, a screen of twice the stored density shows
    // larger boxes and fonts: here, a description stored for half this screen's.
    ASSERT_EQ(form->logicalDpiY(), 96);
    // Replaces the fixture's form with a fresh one to read the edited description into.
    form = std::make_unique<TForm1>();
    Form1Description::Read(*form, Form1Description::Edited("PixelsPerInch = 96", "PixelsPerInch = 48"));
    EXPECT_EQ(form->PixelsPerInch(), 96) << "the layout is the screen's once read";
    EXPECT_GT(form->Label1->Width(), 100);
    EXPECT_GT(form->Label1->Height(), 121);
    // Heights are negative, so a larger font has a smaller number: doubling -64 would give -128.
    EXPECT_LT(form->Label1->Font().Height(), -64);
    // The banner sizes itself to its text, so its width grows only if its font did. It is measured
    // against the same caption at 32 pixels.
    EXPECT_GT(form->Label4->Width(), TextExtent(BannerQFont(), form->Label4->Caption()).width());
}

}
