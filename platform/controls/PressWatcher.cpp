/*
 * Keeps one process-wide watcher pointer, null until the first Install and replaced by each later
 * one.
 */
#include "platform/controls/PressWatcher.h"

namespace seven {

namespace {

PressWatcher* installed = nullptr;

}

void PressWatcher::Install(PressWatcher* watcher)
{
    installed = watcher;
}

PressWatcher* PressWatcher::Installed()
{
    return installed;
}

}
