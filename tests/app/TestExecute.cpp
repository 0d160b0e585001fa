// The program's run as a whole, in this process: TApplication::Execute brings
// the platform up and down itself, so this test program has no application
// object of its own.

#include "platform/TApplication.h"
#include "tests/support/Form1Description.h"
#include "tests/support/RowName.h"
#include "ui/Unit1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>

#include <stdexcept>
#include <string>
#include <vector>

using namespace seven;
using seven::test::Form1Description;
using seven::test::RowName;

namespace {

int ExecuteProgram(std::function<void()> const& program)
{
    static char name[] = "test_execute";
    static char* arguments[] = { name, nullptr };
    int count = 1;
    return TApplication::Execute(count, arguments, program);
}

struct Report {
    QString caption;
    QString text;
};

// Reads the real description with one value damaged, as CreateForm would read it.
void ReadDamagedForm1()
{
    TForm1 form(nullptr);
    Form1Description::Read(form, Form1Description::Edited("Color = clYellow", "Color = clYelow"));
}

struct StartFailure {
    char const* name;
    void (*fail)();
    QString message;
};

class StartUp : public testing::TestWithParam<StartFailure> { };

TEST_P(StartUp, FailureIsReportedAsAnApplicationErrorWithExitCode1)
{
    std::vector<Report> reports;
    int const exitCode = ExecuteProgram([&] {
        Application->SetMessageBox([&](QString const& caption, QString const& text) { reports.push_back({ caption, text }); });
        Application->Initialize();
        GetParam().fail();
    });

    EXPECT_EQ(exitCode, 1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].caption, "Application Error");
    // Whether or not the last-chance report adds a full stop, it is the message.
    EXPECT_TRUE(reports[0].text == GetParam().message || reports[0].text == GetParam().message + ".")
        << reports[0].text.toStdString();
    EXPECT_EQ(Application, nullptr) << "the application object is gone once the run is over";
}

INSTANTIATE_TEST_SUITE_P(Failures, StartUp,
    testing::Values(
        StartFailure { "DamagedDescription", ReadDamagedForm1, "Error reading Label4.Color: Unknown colour clYelow" },
        StartFailure { "ReadError", [] { throw EReadError("Error reading Image1.Picture.Data: JPEG error #53"); },
            "Error reading Image1.Picture.Data: JPEG error #53" },
        StartFailure { "OtherException", [] { throw std::runtime_error("Out of luck"); }, "Out of luck" },
        StartFailure { "NotAnException", [] { throw 7; }, "Unknown failure" }),
    RowName());

TEST(Shutdown, ClosingTheMainWindowEndsTheRunWithExitCode0)
{
    std::vector<Report> reports;
    bool shownWhenClosed = false;
    bool gaveUp = false;
    int const exitCode = ExecuteProgram([&] {
        Application->SetMessageBox([&](QString const& caption, QString const& text) { reports.push_back({ caption, text }); });
        Application->Initialize();
        Application->CreateForm<TForm1>();
        // Both run inside Run's event loop: the first closes the window as a
        // user would, the second ends a loop that the close failed to end.
        QTimer::singleShot(0, [&] {
            auto* window = Application->MainForm();
            shownWhenClosed = window->isVisible();
            window->close();
        });
        QTimer::singleShot(10000, [&] {
            gaveUp = true;
            QCoreApplication::quit();
        });
        Application->Run();
    });

    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(shownWhenClosed) << "Run shows the main window";
    EXPECT_FALSE(gaveUp) << "closing the main window must end the event loop";
    EXPECT_TRUE(reports.empty());
}

TEST(Shutdown, MainWindowIsTheFirstFormMadeAndKeepsItsCaption)
{
    QString caption;
    QString applicationName;
    int const exitCode = ExecuteProgram([&] {
        auto& form = Application->CreateForm<TForm1>();
        EXPECT_EQ(Application->MainForm(), &form);
        caption = form.windowTitle();
        applicationName = QCoreApplication::applicationName();
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(caption, "Form1");
    EXPECT_EQ(applicationName, "test_execute");
}

// What Qt made of the command line, read inside the run.
struct QtView {
    QStringList arguments;
    QString platform;
    Qt::LayoutDirection direction { Qt::RightToLeft };
    QString styleSheet;
    QString caption;
};

QtView RunWithCommandLine(std::vector<std::string> words, int& exitCode)
{
    std::vector<char*> argv;
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    QtView view;
    exitCode = TApplication::Execute(static_cast<int>(words.size()), argv.data(), [&] {
        auto& form = Application->CreateForm<TForm1>();
        view = { QCoreApplication::arguments(), QGuiApplication::platformName(), QGuiApplication::layoutDirection(),
            qApp->styleSheet(), form.windowTitle() };
    });
    return view;
}

class CommandLine : public testing::TestWithParam<std::vector<std::string>> { };

TEST_P(CommandLine, QtSeesOnlyTheProgramsName)
{
    std::vector<std::string> words { "test_execute" };
    words.insert(words.end(), GetParam().begin(), GetParam().end());
    int exitCode = -1;
    QtView const view = RunWithCommandLine(words, exitCode);

    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(view.arguments, QStringList { "test_execute" });
    EXPECT_EQ(view.platform, "offscreen") << "the test runs with QT_QPA_PLATFORM=offscreen";
    EXPECT_EQ(view.direction, Qt::LeftToRight);
    EXPECT_TRUE(view.styleSheet.isEmpty()) << view.styleSheet.toStdString();
    EXPECT_EQ(view.caption, "Form1");
}

INSTANTIATE_TEST_SUITE_P(QtOptions, CommandLine,
    testing::Values(std::vector<std::string> {}, std::vector<std::string> { "-reverse" },
        std::vector<std::string> { "-platform", "minimal" }, std::vector<std::string> { "-stylesheet", "/dev/null" },
        std::vector<std::string> { "-qwindowtitle", "Other" },
        std::vector<std::string> { "-reverse", "-style=windows", "--platform", "minimal", "-qwindowtitle", "X" }));

TEST(CommandLine, AProcessStartedWithNoArgumentsAtAllStillRuns)
{
    int exitCode = -1;
    QtView const view = RunWithCommandLine({}, exitCode);
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(view.arguments.isEmpty());
    EXPECT_EQ(view.caption, "Form1");
}

}
