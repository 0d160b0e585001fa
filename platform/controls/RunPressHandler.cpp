#include "platform/controls/RunPressHandler.h"

#include "platform/controls/PressWatcher.h"
#include "platform/core/FailureSink.h"

namespace seven {

namespace {

// The press as the watcher sees it: one that fails, or whose end fails to
// be told, is ended as not completed, before the failure is reported.
class PressUnderWay final {
public:
    explicit PressUnderWay(QWidget& window)
        : m_watcher(PressWatcher::Installed())
        , m_window(window)
    {
        if (m_watcher)
            m_watcher->PressBegins(m_window);
    }
    ~PressUnderWay()
    {
        if (m_watcher && !m_ended)
            m_watcher->PressEnds(m_window, false);
    }
    PressUnderWay(PressUnderWay const&) = delete;
    PressUnderWay& operator=(PressUnderWay const&) = delete;

    void Completed()
    {
        m_ended = true;
        if (m_watcher)
            m_watcher->PressEnds(m_window, true);
    }

private:
    PressWatcher* m_watcher;
    QWidget& m_window;
    bool m_ended { false };
};

}

void RunPressHandler(TNotifyEvent const& handler, TObject& sender, QWidget& window)
{
    if (!handler)
        return;
    try {
        PressUnderWay press(window);
        handler(&sender);
        press.Completed();
    } catch (...) {
        FailureSink::Report(std::current_exception());
    }
}

}
