/*
 * Passes failures on to the one sink installed for the whole process, held as a bare pointer and
 * never deleted here.
 */
#include "platform/core/FailureSink.h"

namespace seven {

namespace {

FailureSink* installed = nullptr;

}

void FailureSink::Install(FailureSink* sink)
{
    installed = sink;
}

void FailureSink::Report(std::exception_ptr failure)
{
    if (installed)
        installed->Take(std::move(failure));
}

void FailureSink::ReportLater(std::exception_ptr failure)
{
    if (installed)
        installed->TakeLater(std::move(failure));
}

}
