#pragma once

#include <exception>

namespace seven {

// Where a failure goes that the code meeting it cannot report itself: a
// control's handler, a paint, an event Qt dispatches. The application
// installs itself as the sink at birth and takes itself away at death, as
// qInstallMessageHandler does for Qt's messages; with no sink installed a
// failure is dropped, the event loop going on.
class FailureSink {
public:
    virtual ~FailureSink() = default;

    static void Install(FailureSink* sink);

    static void Report(std::exception_ptr failure);
    // For failures inside a paint: the report waits until the paint is over.
    static void ReportLater(std::exception_ptr failure);

protected:
    virtual void Take(std::exception_ptr failure) = 0;
    virtual void TakeLater(std::exception_ptr failure) = 0;
};

}
