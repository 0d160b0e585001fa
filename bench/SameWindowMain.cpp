// The anchor of the start-up and memory figures: the least Qt program that
// shows the program's window. The same 870x500 box in the same colour, the
// four labels and two buttons where the window description puts them, in the
// same installed faces, sizes and colours, made of plain QLabel and
// QPushButton with every value written down here: no description reader, no
// class library, no picture, no icon. Timed to its first finished paint the
// way the program's own window is.
//
//   bench_same_window LAUNCH_TIME    (LAUNCH_TIME is bash's $EPOCHREALTIME at exec)

#include "bench/PaintWatcher.h"
#include "bench/ProcessFigures.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <cstdio>
#include <string>
#include <string_view>

namespace {

// The description's clGradientActiveCaption, the right end of a classic
// Windows active title bar, and its clRed and clYellow.
QColor const WindowColour(0xA6, 0xCA, 0xF0);
QColor const Red(0xFF, 0x00, 0x00);
QColor const Yellow(0xFF, 0xFF, 0x00);

QFont FontOf(QStringList const& families, int pixels, bool boldItalic)
{
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixels);
    font.setBold(boldItalic);
    font.setItalic(boldItalic);
    return font;
}

void SetColour(QWidget& widget, QPalette::ColorRole role, QColor const& colour)
{
    QPalette colours = widget.palette();
    colours.setColor(role, colour);
    widget.setPalette(colours);
}

QLabel& AddLabel(QWidget& window, QRect const& bounds, QString const& text, QFont const& font)
{
    auto* label = new QLabel(text, &window);
    label->setGeometry(bounds);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(font);
    SetColour(*label, QPalette::WindowText, Red);
    return *label;
}

void AddButton(QWidget& window, QRect const& bounds, QString const& caption, QFont const& font)
{
    auto* button = new QPushButton(caption, &window);
    button->setGeometry(bounds);
    button->setFont(font);
}

// Comic Sans MS, Verdana and MS Sans Serif as the program draws them on Linux.
void FillWindow(QWidget& window)
{
    QFont const digits = FontOf({ QStringLiteral("Comic Neue"), QStringLiteral("DejaVu Sans") }, 64, true);
    QFont const banner = FontOf({ QStringLiteral("DejaVu Sans") }, 32, true);
    QFont const buttons = FontOf({ QStringLiteral("DejaVu Sans") }, 11, false);
    // The digits are empty until the first spin.
    AddLabel(window, QRect(408, 0, 100, 121), QString(), digits);
    AddLabel(window, QRect(536, 0, 150, 113), QString(), digits);
    AddLabel(window, QRect(696, 0, 150, 100), QString(), digits);
    QLabel& bannerLabel = AddLabel(window, QRect(8, 296, 415, 38), QStringLiteral("Счастливая семерка!!!"), banner);
    // The banner sizes itself to its text.
    bannerLabel.adjustSize();
    bannerLabel.setAutoFillBackground(true);
    SetColour(bannerLabel, QPalette::Window, Yellow);
    AddButton(window, QRect(48, 56, 145, 65), QStringLiteral("вращать"), buttons);
    AddButton(window, QRect(48, 184, 177, 57), QStringLiteral("убрать картинку"), buttons);
}

}

int main(int argc, char** argv)
{
    using namespace seven::bench;
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_same_window LAUNCH_TIME\n");
        return 2;
    }
    std::string_view const launched = argv[1];
    QApplication application(argc, argv);
    long long const applicationMade = ProcessFigures::MicrosecondsSince(launched);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Form1"));
    window.move(192, 114);
    window.resize(870, 500);
    window.setAutoFillBackground(true);
    SetColour(window, QPalette::Window, WindowColour);
    FillWindow(window);
    long long const formMade = ProcessFigures::MicrosecondsSince(launched);
    PaintWatcher watcher(window, [&] {
        long long const startUp = ProcessFigures::MicrosecondsSince(launched);
        long long const cpu = ProcessFigures::CpuMicroseconds();
        std::string const memory = ProcessFigures::MemoryFields();
        std::printf("startup_us=%lld cpu_us=%lld application_us=%lld form_us=%lld %s\n", startUp, cpu, applicationMade,
            formMade, memory.c_str());
        QApplication::quit();
    });
    window.show();
    return application.exec();
}
