#include "platform/jpeg/JpegErrorManager.h"

#include "platform/jpeg/JpegError.h"

namespace seven {

JpegErrorManager::JpegErrorManager()
{
    jpeg_std_error(&m_state.library);
    m_state.library.error_exit = &ExitOnError;
    m_state.library.emit_message = &IgnoreMessage;
    m_state.library.output_message = &IgnoreOutput;
}

int JpegErrorManager::RunGuarded(StepFunction step, void const* context)
{
    if (setjmp(m_state.jump) != 0)
        return m_state.code;
    step(context);
    return 0;
}

void JpegErrorManager::ThrowOnFailure(int code)
{
    if (code != 0)
        throw JpegError(code);
}

void JpegErrorManager::ExitOnError(j_common_ptr info)
{
    auto* const state = reinterpret_cast<State*>(info->err);
    state->code = state->library.msg_code;
    std::longjmp(state->jump, 1);
}

void JpegErrorManager::IgnoreMessage(j_common_ptr, int)
{
    // Warnings and traces are dropped: a stream that ends early or holds a
    // little corrupt data still gives as much of the picture as libjpeg can.
}

void JpegErrorManager::IgnoreOutput(j_common_ptr)
{
}

}
