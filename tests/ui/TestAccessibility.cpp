// What a screen reader learns about the window: each control's role, name and
// description as found by walking down from the window, the digits of every
// spin as the digit labels' names, and what each press of a button tells it.

#include "platform/accessibility/SpokenNotice.h"
#include "platform/controls/TLabel.h"
#include "tests/support/AccessibleUpdates.h"
#include "tests/support/HintText.h"
#include "tests/support/KnownSeeds.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/RowName.h"

#include <QAccessible>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace seven;
using seven::test::AccessibleUpdates;
using seven::test::HintText;
using seven::test::KnownSeeds;
using seven::test::MainWindowFixture;
using seven::test::RowName;

namespace {

std::string Text(QAccessibleInterface const& accessible, QAccessible::Text kind)
{
    return accessible.text(kind).toStdString();
}

// Every interface below the window, by the widget it stands for, the way an
// assistive tool reaches them.
void CollectDescendants(QAccessibleInterface& parent, std::map<QObject*, QAccessibleInterface*>& found)
{
    for (int i = 0; i < parent.childCount(); ++i) {
        QAccessibleInterface* child = parent.child(i);
        if (!child)
            continue;
        found[child->object()] = child;
        CollectDescendants(*child, found);
    }
}

// What a screen reader hears of the window's spoken notice, from the events
// Qt hands the bridge, read the way an AT-SPI client reads them: the client
// keeps a name once read and replaces it only on a name change, with the
// name as it is then (Qt 6.8's bridge sends it with the change; Qt 6.4's
// sends the object, on which libatspi forgets the name and reads it again);
// on the notification showing it speaks the name it then holds, marked when
// the notification does not belong to the window. The events of every other
// object are not the notice's.
class HeardNotices {
public:
    explicit HeardNotices(QWidget& window)
        : m_updates([this, &window](QAccessibleEvent const& event) { Hear(event, window); })
    {
    }

    // What was spoken since the last call.
    std::vector<std::string> Take() { return std::exchange(m_heard, {}); }

private:
    void Hear(QAccessibleEvent const& event, QObject const& window)
    {
        if (!qobject_cast<SpokenNotice*>(event.object()))
            return;
        QAccessibleInterface* accessible = event.accessibleInterface();
        if (!accessible || accessible->role() != QAccessible::Notification) {
            m_heard.push_back("an event for something that is no notification");
            return;
        }
        if (event.type() == QAccessible::NameChanged) {
            m_cachedName = Text(*accessible, QAccessible::Name);
            return;
        }
        if (event.type() != QAccessible::ObjectShow) {
            m_heard.push_back("an event that is neither a name change nor a showing");
            return;
        }
        if (!m_cachedName)
            m_cachedName = Text(*accessible, QAccessible::Name);
        QAccessibleInterface const* parent = accessible->parent();
        std::string const where = parent && parent->object() == &window ? "" : " (not in the window)";
        m_heard.push_back(*m_cachedName + where);
    }

    std::optional<std::string> m_cachedName;
    std::vector<std::string> m_heard;
    AccessibleUpdates m_updates;
};

class Accessibility : public MainWindowFixture {
protected:
    QAccessibleInterface* InterfaceOf(QWidget& widget) { return QAccessible::queryAccessibleInterface(&widget); }

    std::vector<std::string> DigitNames()
    {
        std::vector<std::string> names;
        for (TLabel* label : { form->Label1, form->Label2, form->Label3 })
            names.push_back(Text(*InterfaceOf(*label), QAccessible::Name));
        return names;
    }
};

struct ExpectedControl {
    char const* component;
    QAccessible::Role role;
    char const* name;
    char const* description;
};

TEST_F(Accessibility, EveryControlIsReachableFromTheWindowWithItsRoleNameAndDescription)
{
    ShowWindow();
    QAccessibleInterface* window = InterfaceOf(*form);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(Text(*window, QAccessible::Name), "Form1");
    std::map<QObject*, QAccessibleInterface*> descendants;
    CollectDescendants(*window, descendants);

    ExpectedControl const controls[] = {
        { "Image1", QAccessible::Graphic, "Призовая картинка", "Фотография-приз: появляется, когда выпадает семерка" },
        { "Button1", QAccessible::Button, "вращать", "" },
        { "Label1", QAccessible::StaticText, "", "первая семерка" },
        { "Button2", QAccessible::Button, "убрать картинку", "" },
        { "Label2", QAccessible::StaticText, "", "" },
        { "Label3", QAccessible::StaticText, "", "" },
        { "Label4", QAccessible::StaticText, "Счастливая семерка!!!", "" },
    };
    for (auto const& expected : controls) {
        SCOPED_TRACE(expected.component);
        auto* control = form->FindControl(QString::fromUtf8(expected.component));
        ASSERT_NE(control, nullptr);
        auto const found = descendants.find(&control->Widget());
        ASSERT_NE(found, descendants.end()) << "not reachable from the window";
        QAccessibleInterface const& accessible = *found->second;
        EXPECT_EQ(accessible.role(), expected.role);
        EXPECT_EQ(Text(accessible, QAccessible::Name), expected.name);
        EXPECT_EQ(Text(accessible, QAccessible::Description), expected.description);
    }
}

TEST_F(Accessibility, DigitLabelsAreNamedAfterTheDigitsOfEachSpin)
{
    ShowWindow();
    struct Spin {
        std::uint32_t seed;
        std::vector<std::string> digits;
    };
    Spin const spins[] = { { KnownSeeds::Winning, { "7", "1", "7" } }, { KnownSeeds::Losing, { "0", "0", "8" } },
        { KnownSeeds::SevenLast, { "8", "6", "7" } }, { KnownSeeds::SevenLast, { "8", "6", "7" } } };
    for (auto const& spin : spins) {
        SCOPED_TRACE("seed " + std::to_string(spin.seed));
        SpinFrom(spin.seed);
        EXPECT_EQ(DigitNames(), spin.digits);
    }
    EXPECT_EQ(Text(*InterfaceOf(*form->Label4), QAccessible::Name), "Счастливая семерка!!!")
        << "a spin leaves the banner's name alone";
}

TEST_F(Accessibility, PictureIsReportedInvisibleExceptWhileShown)
{
    ShowWindow();
    QAccessibleInterface* picture = InterfaceOf(*form->Image1);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->state().invisible);

    SpinFrom(KnownSeeds::Winning);
    EXPECT_FALSE(picture->state().invisible);
    EXPECT_EQ(picture->role(), QAccessible::Graphic);

    ClickHide();
    EXPECT_TRUE(picture->state().invisible);
}

// Each press is told once, by key or by click, even when it tells what the
// press before it told; the picture is told of only when it appears or goes.
TEST_F(Accessibility, EachPressTellsAScreenReaderItsDigitsAndWhatBecameOfThePicture)
{
    ASSERT_TRUE(AccessibleUpdates::BridgeIsOn()) << "no screen reader's bridge is on";
    ShowWindow();
    HeardNotices notices(*form);
    std::string const shown = "Призовая картинка показана";
    std::string const hidden = "Призовая картинка скрыта";
    auto const spinByKey = [this](std::uint32_t seed, Qt::Key key) {
        return [this, seed, key] {
            clock->counter = seed;
            PressKey(key);
        };
    };
    auto const spinByClick = [this](std::uint32_t seed) { return [this, seed] { SpinFrom(seed); }; };
    struct Press {
        char const* what;
        std::function<void()> press;
        std::vector<std::string> heard;
    };
    Press const presses[] = {
        { "a win by Return", spinByKey(KnownSeeds::Winning, Qt::Key_Return), { "7, 1, 7. " + shown } },
        { "no seven by a click", spinByClick(KnownSeeds::Losing), { "0, 0, 8" } },
        { "a win while shown, by Space", spinByKey(KnownSeeds::SevenLast, Qt::Key_Space), { "8, 6, 7" } },
        { "the same digits again", spinByClick(KnownSeeds::SevenLast), { "8, 6, 7" } },
        { "hide by a click", [this] { ClickHide(); }, { hidden } },
        { "hide while hidden", [this] { ClickHide(); }, {} },
        { "a win by a click", spinByClick(KnownSeeds::TwoSevens), { "7, 7, 3. " + shown } },
        { "hide by Tab and Return", [this] { PressKey(Qt::Key_Tab); PressKey(Qt::Key_Return); }, { hidden } },
        { "Tab back, no press", [this] { PressKey(Qt::Key_Tab); }, {} },
    };
    for (auto const& step : presses) {
        SCOPED_TRACE(step.what);
        step.press();
        EXPECT_EQ(notices.Take(), step.heard);
    }
    EXPECT_EQ(DigitCaptions(), (QStringList { "7", "7", "3" }));
    EXPECT_FALSE(form->Image1->isVisible());
}

struct CaptionCase {
    char const* name;
    char const* caption;
    char const* readName;
};

using seven::test::PrintTo;

class LabelName : public testing::TestWithParam<CaptionCase> { };

TEST_P(LabelName, IsTheCaptionAsItReadsOnScreen)
{
    TLabel label;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&label);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::StaticText);
    label.SetCaption(QStringLiteral("before"));
    ASSERT_EQ(Text(*accessible, QAccessible::Name), "before");
    label.SetCaption(QString::fromUtf8(GetParam().caption));
    EXPECT_EQ(Text(*accessible, QAccessible::Name), GetParam().readName);
}

INSTANTIATE_TEST_SUITE_P(Captions, LabelName,
    testing::Values(CaptionCase { "Digit", "7", "7" }, CaptionCase { "Empty", "", "" },
        CaptionCase { "Mnemonic", "&Spin", "Spin" }, CaptionCase { "DoubledAmpersand", "A&&B", "A&B" },
        CaptionCase { "MnemonicOnAnAmpersand", "&&&x", "&x" }, CaptionCase { "AmpersandAtTheEnd", "end&", "end" },
        CaptionCase { "Tab", "a\tb", "a\tb" }),
    RowName());

class LabelDescription : public testing::TestWithParam<HintText> { };

TEST_P(LabelDescription, IsTheHintUpToItsFirstBar)
{
    TLabel label;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&label);
    ASSERT_NE(accessible, nullptr);
    label.SetHint(QStringLiteral("before"));
    ASSERT_EQ(Text(*accessible, QAccessible::Description), "before");
    label.SetHint(GetParam().hint);
    EXPECT_EQ(Text(*accessible, QAccessible::Description), GetParam().shortHint.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Hints, LabelDescription, testing::ValuesIn(HintText::Rows()), RowName());

}
