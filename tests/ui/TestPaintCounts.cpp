// The counted rules of the window, each held from both sides: the picture is
// decoded exactly once, not before the first paint after the first win and
// by the end of that paint; a hidden picture is never painted; a caption set
// to its own text repaints nothing, and a different text repaints its label's
// box exactly once, no less of it and nothing more.

#include "tests/support/KnownSeeds.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/RowName.h"

#include <QPaintEvent>
#include <QTest>

#include <functional>
#include <map>

using namespace seven;
using seven::test::KnownSeeds;
using seven::test::MainWindowFixture;
using seven::test::PrintTo;
using seven::test::RowName;

namespace {

// Records every paint event of the widgets it watches: how many each got,
// and the region they painted together, in the client area's coordinates.
// A hook runs before each paint of one widget is handled.
class PaintRecorder final : public QObject {
public:
    explicit PaintRecorder(QWidget& client)
        : m_client(client)
    {
    }

    void Watch(QWidget& widget)
    {
        m_counts[&widget] = 0;
        widget.installEventFilter(this);
    }

    void BeforePaintOf(QWidget const& widget, std::function<void()> hook)
    {
        m_hookWidget = &widget;
        m_hook = std::move(hook);
    }

    int Count(QWidget const& widget) const { return m_counts.at(&widget); }
    QRegion const& Painted() const { return m_painted; }
    QRegion RegionOf(QWidget const& widget) const
    {
        auto const found = m_regions.find(&widget);
        return found == m_regions.end() ? QRegion() : found->second;
    }

    void Reset()
    {
        for (auto& [widget, count] : m_counts)
            count = 0;
        m_painted = {};
        m_regions.clear();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        ++m_counts[widget];
        QRegion region = static_cast<QPaintEvent*>(event)->region();
        if (widget != &m_client)
            region.translate(widget->mapTo(&m_client, QPoint(0, 0)));
        m_painted |= region;
        m_regions[widget] |= region;
        if (widget == m_hookWidget && m_hook)
            m_hook();
        return false;
    }

private:
    QWidget& m_client;
    std::map<QObject const*, int> m_counts;
    QRegion m_painted;
    std::map<QObject const*, QRegion> m_regions;
    QWidget const* m_hookWidget { nullptr };
    std::function<void()> m_hook;
};

class PaintCounts : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        recorder = std::make_unique<PaintRecorder>(form->ClientArea());
        recorder->Watch(form->ClientArea());
        for (QWidget* widget : std::initializer_list<QWidget*> { form->Image1, form->Label1, form->Label2, form->Label3,
                 form->Label4, form->Button1, form->Button2 })
            recorder->Watch(*widget);
        ShowWindow();
        PaintPending();
        recorder->Reset();
    }

    void TearDown() override
    {
        recorder.reset();
        MainWindowFixture::TearDown();
    }

    // Has the whole window painted what is pending: a repaint asked for
    // last, of a button, comes after everything asked for before it. The
    // button's own paint is then taken out of the record.
    void PaintPending()
    {
        int const before = recorder->Count(*form->Button2);
        form->Button2->update();
        ASSERT_TRUE(QTest::qWaitFor([&] { return recorder->Count(*form->Button2) > before; }, 5000));
    }

    QRegion PaintedBesidesTheProbe() const
    {
        return recorder->Painted() - QRegion(form->Button2->geometry());
    }

    // Besides the buttons too, which a click and the focus moving repaint.
    QRegion PaintedBesidesTheButtons() const
    {
        return PaintedBesidesTheProbe() - QRegion(form->Button1->geometry());
    }

    std::unique_ptr<PaintRecorder> recorder;
};

TEST_F(PaintCounts, ThePictureIsDecodedDuringTheFirstPaintAfterTheFirstWinAndNeverAgain)
{
    EXPECT_EQ(Decodes(), 0) << "decoded at load";
    SpinFrom(KnownSeeds::Losing);
    PaintPending();
    EXPECT_EQ(Decodes(), 0) << "decoded while hidden";

    int decodesBeforeItsFirstPaint = -1;
    recorder->BeforePaintOf(*form->Image1, [&] {
        if (decodesBeforeItsFirstPaint < 0)
            decodesBeforeItsFirstPaint = Decodes();
    });
    SpinFrom(KnownSeeds::Winning);
    EXPECT_EQ(Decodes(), 0) << "decoded by the spin, before any paint";
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder->Count(*form->Image1) > 0; }, 5000)) << "the picture was never painted";
    EXPECT_EQ(decodesBeforeItsFirstPaint, 0);
    EXPECT_EQ(recorder->Count(*form->Image1), 1);
    EXPECT_EQ(Decodes(), 1) << "not decoded by the end of its first paint";

    // Later reveals and repaints, each of them painting the picture again.
    for (int round = 0; round < 3; ++round) {
        ClickHide();
        PaintPending();
        SpinFrom(KnownSeeds::SevenFirst);
        PaintPending();
        form->ClientArea().repaint();
    }
    EXPECT_GE(recorder->Count(*form->Image1), 7);
    EXPECT_EQ(Decodes(), 1);
}

TEST_F(PaintCounts, AHiddenPictureIsNeverPainted)
{
    SpinFrom(KnownSeeds::Losing);
    PaintPending();
    form->ClientArea().repaint();
    ClickHide();
    PaintPending();
    EXPECT_EQ(recorder->Count(*form->Image1), 0);
    EXPECT_GE(recorder->Count(form->ClientArea()), 1) << "the window was painted meanwhile";

    SpinFrom(KnownSeeds::Winning);
    PaintPending();
    ClickHide();
    PaintPending();
    recorder->Reset();
    SpinFrom(KnownSeeds::Losing);
    PaintPending();
    form->ClientArea().repaint();
    EXPECT_EQ(recorder->Count(*form->Image1), 0) << "painted after it was hidden";
    EXPECT_EQ(Decodes(), 1);
}

TEST_F(PaintCounts, ShowingAndHidingThePicturePaintItsBoxAndTheBannersCornerOnce)
{
    QRect const picture = form->Image1->BoundsRect();
    QRect const overlap = picture & form->Label4->BoundsRect();
    ASSERT_EQ(overlap, QRect(384, 296, 47, 38));
    QRegion const digits = QRegion(form->Label1->BoundsRect()) | form->Label2->BoundsRect() | form->Label3->BoundsRect();

    // The first win: three new digits and the picture, the banner over its corner.
    SpinFrom(KnownSeeds::Winning);
    PaintPending();
    EXPECT_EQ(PaintedBesidesTheButtons(), QRegion(picture) | digits);
    EXPECT_EQ(recorder->Count(*form->Image1), 1);
    EXPECT_EQ(recorder->Count(*form->Label4), 1);
    EXPECT_EQ(recorder->RegionOf(*form->Label4), QRegion(overlap)) << "the banner beyond the picture was painted too";

    // Hiding: the box alone, the window colour under it and the banner's corner again.
    recorder->Reset();
    ClickHide();
    PaintPending();
    EXPECT_EQ(PaintedBesidesTheButtons(), QRegion(picture));
    EXPECT_EQ(recorder->Count(*form->Image1), 0);
    EXPECT_EQ(recorder->Count(*form->Label4), 1);
    EXPECT_EQ(recorder->RegionOf(*form->Label4), QRegion(overlap));
    for (TLabel* digit : { form->Label1, form->Label2, form->Label3 })
        EXPECT_EQ(recorder->Count(*digit), 0) << digit->objectName().toStdString();

    // Hiding again paints nothing at all.
    recorder->Reset();
    ClickHide();
    PaintPending();
    EXPECT_TRUE(PaintedBesidesTheButtons().isEmpty());
}

struct CaptionCase {
    char const* name;
    QString before;
    QString after;
    bool repaints;
};

class CaptionPaint : public PaintCounts, public testing::WithParamInterface<CaptionCase> { };

TEST_P(CaptionPaint, CoversExactlyTheLabelsBoxOnceOrNothing)
{
    for (TLabel* label : { form->Label1, form->Label2, form->Label3 }) {
        SCOPED_TRACE(label->objectName().toStdString());
        label->SetCaption(GetParam().before);
        PaintPending();
        recorder->Reset();

        label->SetCaption(GetParam().after);
        PaintPending();

        QRegion const painted = PaintedBesidesTheProbe();
        if (!GetParam().repaints) {
            EXPECT_TRUE(painted.isEmpty()) << "painted " << painted.boundingRect().width() << "x"
                                           << painted.boundingRect().height() << " for the same text";
            EXPECT_EQ(recorder->Count(*label), 0);
            continue;
        }
        EXPECT_EQ(recorder->Count(*label), 1);
        EXPECT_EQ(painted.rectCount(), 1);
        EXPECT_EQ(painted.boundingRect(), label->BoundsRect()) << "more or less than the label's box";
        for (TLabel* other : { form->Label1, form->Label2, form->Label3, form->Label4 }) {
            if (other != label) {
                EXPECT_EQ(recorder->Count(*other), 0) << other->objectName().toStdString();
            }
        }
        EXPECT_EQ(recorder->Count(*form->Image1), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, CaptionPaint,
    testing::Values(CaptionCase { "EmptyToEmpty", "", "", false }, CaptionCase { "SameDigit", "7", "7", false },
        CaptionCase { "OtherDigit", "7", "1", true }, CaptionCase { "EmptyToDigit", "", "7", true },
        CaptionCase { "DigitToEmpty", "7", "", true }, CaptionCase { "LongTextInAShortBox", "7", "77777777", true }),
    RowName());

}
