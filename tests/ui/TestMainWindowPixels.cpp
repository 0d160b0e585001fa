// The window as drawn: red digits in their boxes, the yellow banner with red
// text, the window colour everywhere else, and the banner over the picture.

#include "platform/core/TGraphic.h"
#include "tests/support/KnownSeeds.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/PixelCounts.h"
#include "tests/support/WindowColours.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

using namespace seven;
using seven::test::At;
using seven::test::CountOf;
using seven::test::CountWhere;
using seven::test::KnownSeeds;
using seven::test::MainWindowFixture;
using seven::test::WindowColours;

namespace {

bool IsBannerColour(QRgb colour)
{
    return WindowColours::OfTheBanner(colour);
}

int CountOffBanner(QImage const& image, QRect const& box)
{
    return CountWhere(image, box, [](QRgb colour) { return !IsBannerColour(colour); });
}

// The smallest rectangle holding every pixel of that colour inside box.
QRect ExtentOf(QImage const& image, QRect const& box, QRgb colour)
{
    QRect extent;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (At(image, x, y) == colour)
                extent |= QRect(x, y, 1, 1);
        }
    }
    return extent;
}

class Pixels : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ShowWindow();
    }

    std::vector<QRect> VisibleBoxes() const
    {
        std::vector<QRect> boxes;
        for (auto* control : form->Controls()) {
            if (control->Visible())
                boxes.push_back(control->BoundsRect());
        }
        return boxes;
    }

    // Every pixel of the render that no visible control covers.
    template <class Check>
    void ForEachUncoveredPixel(QImage const& image, Check check) const
    {
        auto const boxes = VisibleBoxes();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                bool const covered = std::ranges::any_of(boxes, [&](QRect const& box) { return box.contains(x, y); });
                if (!covered)
                    check(x, y);
            }
        }
    }

    int CountUncoveredNotOfWindowColour(QImage const& image) const
    {
        int count = 0;
        ForEachUncoveredPixel(image, [&](int x, int y) { count += At(image, x, y) != WindowColours::Window; });
        return count;
    }

    // The picture as it draws itself into Image1's box, on its own.
    QImage PictureAlone() const
    {
        QImage picture(form->Image1->size(), QImage::Format_RGB32);
        picture.fill(Qt::black);
        QPainter painter(&picture);
        form->Image1->Picture().Graphic()->Draw(painter, QRect(QPoint(0, 0), picture.size()));
        return picture;
    }
};

TEST_F(Pixels, StartsWithTheWindowColourAroundTheControls)
{
    QImage const image = Render();
    ASSERT_GE(image.width(), 846);
    ASSERT_GE(image.height(), 449);
    EXPECT_EQ(CountUncoveredNotOfWindowColour(image), 0);
    // The empty digit labels take the window's colour.
    EXPECT_EQ(CountOf(image, form->Label1->BoundsRect(), WindowColours::Window), 100 * 121);
    // Image1 is hidden: its box shows the window, save where the banner lies.
    QRect const pictureOnly = form->Image1->BoundsRect().adjusted(0, form->Label4->Top() + form->Label4->Height() - 128, 0, 0);
    EXPECT_EQ(CountOf(image, pictureOnly, WindowColours::Window), pictureOnly.width() * pictureOnly.height());
}

TEST_F(Pixels, WindowColourReachesEveryEdgeOfTheWindow)
{
    // The whole inside of the window, not only its client area: no margin or
    // frame of another colour lies between the client area and the window's edges.
    QImage const image = form->grab().toImage();
    ASSERT_EQ(image.size(), form->size());
    int wrong = 0;
    for (int x = 0; x < image.width(); ++x)
        wrong += (At(image, x, 0) != WindowColours::Window) + (At(image, x, image.height() - 1) != WindowColours::Window);
    for (int y = 0; y < image.height(); ++y)
        wrong += (At(image, 0, y) != WindowColours::Window) + (At(image, image.width() - 1, y) != WindowColours::Window);
    EXPECT_EQ(wrong, 0) << "pixels of the window's outermost ring not of the window colour";
}

// A desktop colour scheme whose window text is blue while its button text
// stays black: the buttons keep the window's font, and with it clWindowText.
class PixelsUnderABlueTextScheme : public Pixels {
protected:
    void SetUp() override
    {
        QPalette scheme = QApplication::palette();
        scheme.setColor(QPalette::Text, QColor(0, 0, 255));
        scheme.setColor(QPalette::ButtonText, QColor(0, 0, 0));
        QApplication::setPalette(scheme);
        Pixels::SetUp();
    }

    void TearDown() override
    {
        Pixels::TearDown();
        QApplication::setPalette(m_desktop);
    }

private:
    QPalette const m_desktop = QApplication::palette();
};

TEST_F(PixelsUnderABlueTextScheme, ButtonCaptionsTakeTheWindowTextColour)
{
    for (TButton* button : { form->Button1, form->Button2 }) {
        QImage const image = button->grab().toImage();
        // Inside the focused button's frame, which Qt draws in the highlight colour.
        QRect const inside = image.rect().adjusted(5, 5, -5, -5);
        int blueInk = 0;
        int greyInk = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) {
                QRgb const colour = At(image, x, y);
                blueInk += qBlue(colour) - qRed(colour) > 96;
                greyInk += qRed(colour) < 96 && qBlue(colour) - qRed(colour) < 16;
            }
        }
        EXPECT_GT(blueInk, 20) << button->objectName().toStdString() << ": its caption is not drawn in the scheme's window text colour";
        EXPECT_EQ(greyInk, 0) << button->objectName().toStdString() << ": dark ink that is not blue";
    }
}

TEST_F(Pixels, DigitsAreRedInsideTheirBoxesOnly)
{
    SpinFrom(KnownSeeds::Winning);
    QImage const image = Render();
    for (TLabel* label : { form->Label1, form->Label2, form->Label3 }) {
        SCOPED_TRACE(label->objectName().toStdString());
        QRect const box = label->BoundsRect();
        EXPECT_GT(CountOf(image, box, WindowColours::Red), 100) << "a 64-pixel bold digit fills many pixels fully";
        // Drawn from the top-left corner, not centred.
        QRect const ink = ExtentOf(image, box, WindowColours::Red);
        EXPECT_LT(ink.left() - box.left(), 30);
        EXPECT_LT(ink.top() - box.top(), 40);
        EXPECT_GT(CountOf(image, box, WindowColours::Window) + CountOf(image, box, WindowColours::Red), box.width() * box.height() / 2)
            << "the rest of the box is the window colour";
    }
    // In the band of the digits, red appears nowhere but in their boxes.
    int redOutside = 0;
    QRect const band(0, 0, image.width(), 121);
    for (int y = band.top(); y <= band.bottom(); ++y) {
        for (int x = band.left(); x <= band.right(); ++x) {
            bool const inDigit = form->Label1->BoundsRect().contains(x, y) || form->Label2->BoundsRect().contains(x, y)
                || form->Label3->BoundsRect().contains(x, y);
            redOutside += !inDigit && At(image, x, y) == WindowColours::Red;
        }
    }
    EXPECT_EQ(redOutside, 0);
    EXPECT_EQ(CountUncoveredNotOfWindowColour(image), 0);
}

TEST_F(Pixels, DigitsAreClippedToTheirBoxes)
{
    // Label3 is 100 pixels high; a long text in it must not spill below.
    form->Label3->SetCaption(QStringLiteral("77777777"));
    QImage const image = Render();
    QRect const below(form->Label3->Left(), form->Label3->Top() + form->Label3->Height(), form->Label3->Width(), 20);
    QRect const right(form->Label3->Left() + form->Label3->Width(), 0, image.width() - 846, 100);
    EXPECT_EQ(CountOf(image, below, WindowColours::Red), 0);
    EXPECT_EQ(CountOf(image, right, WindowColours::Red), 0);
    EXPECT_GT(CountOf(image, form->Label3->BoundsRect(), WindowColours::Red), 100);
}

TEST_F(Pixels, BannerIsYellowWithRedTextInItsBox)
{
    QImage const image = Render();
    QRect const box = form->Label4->BoundsRect();
    EXPECT_EQ(CountOffBanner(image, box), 0);
    EXPECT_GT(CountOf(image, box, WindowColours::Yellow), box.width() * box.height() / 2);
    EXPECT_GT(CountOf(image, box, WindowColours::Red), 200);
    // The box begins exactly at (8, 296): the pixels just before it are the window's.
    EXPECT_EQ(At(image, 7, 300), WindowColours::Window);
    EXPECT_EQ(At(image, 20, 295), WindowColours::Window);
    EXPECT_TRUE(IsBannerColour(At(image, 8, 296)));
    EXPECT_TRUE(IsBannerColour(At(image, box.right(), box.bottom())));
    EXPECT_EQ(At(image, box.right() + 1, box.bottom()), WindowColours::Window);
    EXPECT_EQ(At(image, box.right(), box.bottom() + 1), WindowColours::Window);
}

TEST_F(Pixels, BannerCoversThePictureWhereTheyOverlap)
{
    SpinFrom(KnownSeeds::Winning);
    QImage const image = Render();
    QRect const picture = form->Image1->BoundsRect();
    QRect const banner = form->Label4->BoundsRect();
    QRect const overlap = picture & banner;
    ASSERT_FALSE(overlap.isEmpty());
    EXPECT_EQ(overlap.topLeft(), QPoint(384, 296));

    EXPECT_EQ(CountOffBanner(image, overlap), 0) << "the banner, made later, is drawn over the picture";

    // Outside the overlap, Image1's box shows the picture exactly as it draws itself.
    QImage const alone = PictureAlone();
    int differing = 0;
    for (int y = picture.top(); y <= picture.bottom(); ++y) {
        for (int x = picture.left(); x <= picture.right(); ++x) {
            if (!banner.contains(x, y))
                differing += At(image, x, y) != At(alone, x - picture.left(), y - picture.top());
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_LT(CountOf(image, picture, WindowColours::Window), picture.width() * picture.height() / 10)
        << "the picture, not the window, fills the box";
}

TEST_F(Pixels, HidingThePictureGivesItsBoxBackToTheWindowColour)
{
    SpinFrom(KnownSeeds::Winning);
    ASSERT_LT(CountOf(Render(), form->Image1->BoundsRect(), WindowColours::Window), 441 * 321 / 10);

    ClickHide();
    QImage const image = Render();
    QRect const picture = form->Image1->BoundsRect();
    QRect const banner = form->Label4->BoundsRect();
    int wrong = 0;
    for (int y = picture.top(); y <= picture.bottom(); ++y) {
        for (int x = picture.left(); x <= picture.right(); ++x) {
            QRgb const colour = At(image, x, y);
            wrong += banner.contains(x, y) ? !IsBannerColour(colour) : colour != WindowColours::Window;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(CountOf(image, form->Label1->BoundsRect(), WindowColours::Red), 100) << "the digits stay";
}

TEST_F(Pixels, ScreenCopyShowsTheRedDigitsAfterAWin)
{
    // Not only the widgets' own rendering: the platform's copy of the window
    // carries the red digits as well.
    SpinFrom(KnownSeeds::Winning);
    QImage grabbed;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            grabbed = form->screen()->grabWindow(form->winId()).toImage();
            return !grabbed.isNull() && CountOf(grabbed, form->Label1->BoundsRect().intersected(grabbed.rect()), WindowColours::Red) > 100;
        },
        5000));
}

}
