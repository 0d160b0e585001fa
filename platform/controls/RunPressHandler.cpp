#include "platform/controls/RunPressHandler.h"

#include "platform/controls/PressEvent.h"
#include "platform/core/FailureSink.h"

namespace seven {

namespace {

// The press as its window hears it: one whose handler fails is ended as
// failed, before the failure is reported.
class PressUnderWay final {
public:
    explicit PressUnderWay(QWidget& window)
        : m_window(window)
    {
        PressEvent::SendBegins(m_window);
    }
    ~PressUnderWay()
    {
        if (!m_ended)
            PressEvent::SendEnds(m_window, false);
    }
    PressUnderWay(PressUnderWay const&) = delete;
    PressUnderWay& operator=(PressUnderWay const&) = delete;

    void Completed()
    {
        m_ended = true;
        PressEvent::SendEnds(m_window, true);
    }

private:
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
