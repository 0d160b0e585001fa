// The real window walked through its states: start, a losing spin, a winning
// spin, a losing spin, a hide, a second hide, a winning spin. After every step
// each property is checked again, at the window's own size, made smaller than
// its controls and maximised: every control's box and visibility, the
// scroll extent and bars, the focus, the digit texts, how often the picture
// was decoded, what is drawn in each box, and that the screen shows what the
// window draws at its scroll position. Each density is its own run of this
// program on an offscreen screen of that density (see tests/ui/CMakeLists.txt).
//
// The boxes at other densities are worked out by hand in TestScreenDensity.cpp. The
// scroll extent is the bottom-right corner of the visible controls: Label3's
// right edge and Label4's bottom edge while the picture is hidden, Image1's
// bottom edge once it shows.

#include "tests/support/DensityLayout.h"
#include "tests/support/KnownSeeds.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/PixelCounts.h"
#include "tests/support/RowName.h"
#include "tests/support/WindowColours.h"

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <array>

using namespace seven;
using seven::test::CountOf;
using seven::test::CountWhere;
using seven::test::DensityLayout;
using seven::test::KnownSeeds;
using seven::test::MainWindowFixture;
using seven::test::RowName;
using seven::test::WindowColours;

namespace {

enum class Size {
    Own,
    Smaller,
    Maximised
};

struct SizeCase {
    char const* name;
    Size size;
};

enum class Action {
    Start,
    LosingSpin,
    WinningSpin,
    Hide
};

struct Step {
    char const* name;
    Action action;
    QStringList digits;
    bool pictureShown;
    int decodes;
    char const* focus;
};

// The walk, and what holds after each step.
std::array<Step, 7> const Walk {
    Step { "start", Action::Start, { "", "", "" }, false, 0, "Button1" },
    Step { "losing spin", Action::LosingSpin, { "0", "0", "8" }, false, 0, "Button1" },
    Step { "winning spin", Action::WinningSpin, { "7", "1", "7" }, true, 1, "Button1" },
    Step { "losing spin after the win", Action::LosingSpin, { "0", "0", "8" }, true, 1, "Button1" },
    Step { "hide", Action::Hide, { "0", "0", "8" }, false, 1, "Button2" },
    Step { "hide again", Action::Hide, { "0", "0", "8" }, false, 1, "Button2" },
    Step { "winning spin after hiding", Action::WinningSpin, { "7", "1", "7" }, true, 1, "Button1" },
};

int CountOffBanner(QImage const& image, QRect const& box)
{
    return CountWhere(image, box, [](QRgb colour) { return !WindowColours::OfTheBanner(colour); });
}

class WindowStates : public MainWindowFixture, public testing::WithParamInterface<SizeCase> {
protected:
    void SetUp() override
    {
        int const density = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
        auto const found = std::ranges::find(DensityLayout::All(), density, &DensityLayout::dotsPerInch);
        if (found == DensityLayout::All().end() || !qgetenv("QT_QPA_PLATFORM").endsWith(QByteArray::number(density) + "dpi.json"))
            GTEST_SKIP() << "runs on an offscreen screen configured for 96, 120, 144 or 192 dpi";
        layout = &*found;
        MainWindowFixture::SetUp();
        ShowWindow();
        ASSERT_TRUE(OuterBoxBecomesTheDescribedOne());
        if (GetParam().size == Size::Smaller)
            form->resize(400, 200);
        else if (GetParam().size == Size::Maximised)
            form->showMaximized();
        ASSERT_TRUE(QTest::qWaitFor([&] { return SizeReached(); }, 3000)) << "the window was not resized";
        scroller = form->findChild<QScrollArea*>();
        ASSERT_NE(scroller, nullptr);
    }

    bool SizeReached() const
    {
        switch (GetParam().size) {
        case Size::Own:
            return form->frameGeometry().size() == QSize(870, 500);
        case Size::Smaller:
            return form->size() == QSize(400, 200);
        case Size::Maximised:
            return form->windowState().testFlag(Qt::WindowMaximized)
                && form->frameGeometry().size() == form->screen()->availableGeometry().size();
        }
        return false;
    }

    void Do(Action action)
    {
        switch (action) {
        case Action::Start:
            break;
        case Action::LosingSpin:
            SpinFrom(KnownSeeds::Losing);
            break;
        case Action::WinningSpin:
            SpinFrom(KnownSeeds::Winning);
            break;
        case Action::Hide:
            ClickHide();
            break;
        }
    }

    std::array<TControl*, 7> ControlsInOrder() const
    {
        return { form->Image1, form->Label1, form->Label2, form->Label3, form->Label4, form->Button1, form->Button2 };
    }

    // The part of the client area the scroll area shows, in the client's
    // coordinates and in the window's.
    QRect ShownPartOfClient() const
    {
        QWidget const& viewport = *scroller->viewport();
        return QRect(form->ClientArea().mapFrom(&viewport, QPoint(0, 0)), viewport.size());
    }
    QRect ShownPartInWindow() const
    {
        QWidget const& viewport = *scroller->viewport();
        return QRect(viewport.mapTo(form.get(), QPoint(0, 0)), viewport.size());
    }

    // The screen holds what the window draws, at its scroll position.
    bool ScreenShowsTheWindow() const
    {
        QImage const grabbed = form->screen()->grabWindow(form->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        QImage const drawn = Render().convertToFormat(QImage::Format_RGB32);
        return grabbed.copy(ShownPartInWindow()) == drawn.copy(ShownPartOfClient());
    }

    void ExpectBoxesAndVisibility(Step const& step) const
    {
        auto const controls = ControlsInOrder();
        for (std::size_t i = 0; i < controls.size(); ++i) {
            SCOPED_TRACE(controls[i]->Widget().objectName().toStdString());
            EXPECT_EQ(controls[i]->BoundsRect(), layout->boxes.at(i));
            EXPECT_EQ(controls[i]->Widget().geometry(), layout->boxes.at(i));
            bool const visible = controls[i] != form->Image1 || step.pictureShown;
            EXPECT_EQ(controls[i]->Visible(), visible);
            EXPECT_EQ(controls[i]->Widget().isVisible(), visible);
        }
    }

    QSize Extent(Step const& step) const
    {
        return step.pictureShown ? layout->extentPictureShown : layout->extentPictureHidden;
    }

    struct Scrolling {
        bool horizontal;
        bool vertical;
        int horizontalRange;
        int verticalRange;
        bool operator==(Scrolling const&) const = default;
    };

    Scrolling ShownScrolling() const
    {
        return { scroller->horizontalScrollBar()->isVisible(), scroller->verticalScrollBar()->isVisible(),
            scroller->horizontalScrollBar()->maximum(), scroller->verticalScrollBar()->maximum() };
    }

    // A bar shows exactly where the extent is larger than the room the
    // scroll area has, less the room the other bar takes; it scrolls by what
    // the room that is left does not show.
    Scrolling ExpectedScrolling(Step const& step) const
    {
        QSize const extent = Extent(step);
        QSize const room = scroller->size();
        int const barWidth = scroller->verticalScrollBar()->sizeHint().width();
        int const barHeight = scroller->horizontalScrollBar()->sizeHint().height();
        bool horizontal = extent.width() > room.width();
        bool vertical = extent.height() > room.height();
        horizontal = horizontal || (vertical && extent.width() > room.width() - barWidth);
        vertical = vertical || (horizontal && extent.height() > room.height() - barHeight);
        int const shownWidth = room.width() - (vertical ? barWidth : 0);
        int const shownHeight = room.height() - (horizontal ? barHeight : 0);
        return { horizontal, vertical, std::max(0, extent.width() - shownWidth), std::max(0, extent.height() - shownHeight) };
    }

    void ExpectScrolling(Step const& step) const
    {
        EXPECT_EQ(form->ClientArea().minimumSize(), Extent(step));
        Scrolling const shown = ShownScrolling();
        Scrolling const expected = ExpectedScrolling(step);
        EXPECT_TRUE(shown == expected) << "bars " << shown.horizontal << " " << shown.vertical << ", ranges "
                                       << shown.horizontalRange << " " << shown.verticalRange << "; expected "
                                       << expected.horizontal << " " << expected.vertical << ", "
                                       << expected.horizontalRange << " " << expected.verticalRange << " in "
                                       << scroller->width() << "x" << scroller->height();
    }

    void ExpectPixels(Step const& step) const
    {
        QImage const image = Render();
        QRect const picture = form->Image1->BoundsRect();
        QRect const banner = form->Label4->BoundsRect();
        for (TLabel* digit : { form->Label1, form->Label2, form->Label3 }) {
            SCOPED_TRACE(digit->objectName().toStdString());
            int const red = CountOf(image, digit->BoundsRect(), WindowColours::Red);
            if (digit->Caption().isEmpty())
                EXPECT_EQ(red, 0);
            else
                EXPECT_GT(red, 100) << "a digit is drawn";
        }
        EXPECT_EQ(CountOffBanner(image, banner), 0) << "the banner over everything under it";
        EXPECT_GT(CountOf(image, banner, WindowColours::Yellow), banner.width() * banner.height() / 2);
        // Image1's box above the banner's bottom edge, where nothing covers it.
        // A hidden picture may reach past the client area, which then ends at the banner.
        QRect const pictureOnly = picture.adjusted(0, banner.bottom() + 1 - picture.top(), 0, 0) & image.rect();
        int const windowColoured = CountOf(image, pictureOnly, WindowColours::Window);
        if (step.pictureShown)
            EXPECT_LT(windowColoured, pictureOnly.width() * pictureOnly.height() / 10) << "the picture fills its box";
        else
            EXPECT_EQ(windowColoured, pictureOnly.width() * pictureOnly.height()) << "the window's colour fills the box";
        EXPECT_GT((picture & banner).width(), 0) << "the banner lies over the picture's lower-left corner";
        // Around the controls, the window's colour to the client's edges.
        QRegion around(image.rect());
        for (auto* control : ControlsInOrder()) {
            if (control->Visible())
                around -= QRegion(control->BoundsRect());
        }
        int offWindow = 0;
        for (QRect const& part : around)
            offWindow += part.width() * part.height() - CountOf(image, part, WindowColours::Window);
        EXPECT_EQ(offWindow, 0);
    }

    DensityLayout const* layout { nullptr };
    QScrollArea* scroller { nullptr };
};

TEST_P(WindowStates, HoldEveryPropertyAfterEveryStep)
{
    for (Step const& step : Walk) {
        SCOPED_TRACE(std::string("after the ") + step.name);
        Do(step.action);
        // The bars and the paint follow the step through queued events. The
        // bound is far more than they take: at most one decode and one window.
        // ExpectScrolling below says how the bars differ.
        EXPECT_TRUE(QTest::qWaitFor([&] { return ShownScrolling() == ExpectedScrolling(step); }, 3000))
            << "the scroll bars did not settle within 3 s";
        EXPECT_TRUE(QTest::qWaitFor([&] { return ScreenShowsTheWindow(); }, 5000)) << "the screen differs from the window";
        EXPECT_EQ(DigitCaptions().join(' ').toStdString(), step.digits.join(' ').toStdString());
        EXPECT_EQ(Decodes(), step.decodes);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), step.focus);
        EXPECT_TRUE(SizeReached()) << "a step changed the window's size";
        ExpectBoxesAndVisibility(step);
        ExpectScrolling(step);
        ExpectPixels(step);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowStates,
    testing::Values(SizeCase { "OwnSize", Size::Own }, SizeCase { "Smaller", Size::Smaller },
        SizeCase { "Maximised", Size::Maximised }),
    RowName());

}
