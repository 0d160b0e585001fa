#pragma once

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace seven {

// The one way libjpeg's failures reach this program's code, for a compression
// or a decompression object alike: a fatal error comes back to C++ as
// JpegError instead of ending the process, and nothing is printed.
//
// libjpeg reports a fatal error by calling error_exit, which must not return;
// here it records libjpeg's message code and jumps back to the Run() that
// started the failing work, and Run() throws once it is back in C++. The jump
// crosses only the libjpeg frames and the step given to Run(), so a step must
// not hold any object with a non-trivial destructor nor allocate.
class JpegErrorManager {
public:
    JpegErrorManager();

    JpegErrorManager(JpegErrorManager const&) = delete;
    JpegErrorManager& operator=(JpegErrorManager const&) = delete;

    // For the err field of a libjpeg object, set before the object is created.
    jpeg_error_mgr* Library() { return &m_state.library; }

    // Calls step() and throws JpegError if libjpeg fails inside it.
    template <typename Step>
    void Run(Step const& step)
    {
        ThrowOnFailure(RunGuarded(&CallStep<Step>, &step));
    }

private:
    // Standard layout with libjpeg's manager first, so that the manager
    // pointer libjpeg hands to the callbacks leads back to the whole struct.
    struct State {
        jpeg_error_mgr library;
        std::jmp_buf jump;
        int code;
    };

    using StepFunction = void (*)(void const*);

    template <typename Step>
    static void CallStep(void const* step)
    {
        (*static_cast<Step const*>(step))();
    }

    // Returns 0, or the libjpeg message code of the fatal error met in step.
    int RunGuarded(StepFunction step, void const* context);
    static void ThrowOnFailure(int code);

    static void ExitOnError(j_common_ptr info);
    static void IgnoreMessage(j_common_ptr info, int level);
    static void IgnoreOutput(j_common_ptr info);

    State m_state {};
};

}
