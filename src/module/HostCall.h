#pragma once

#include "Error.h"

#include <stdexcept>

namespace r08::module {

// The exported calls running now. More than one means the host called in
// from inside one of the module's own calls (from a timer or a signal it
// handles while a module window is open modally).
inline int hostCallsRunning = 0;

// Runs the body of an exported function. The host knows none of the
// module's own exception types: every failure crosses the boundary as a
// std::runtime_error carrying its message, and anything thrown that is not
// an exception at all as one that says so.
template <typename Body>
void asHostCall(Body body)
{
    struct Running {
        Running() { ++hostCallsRunning; }
        ~Running() { --hostCallsRunning; }
    } running;
    try {
        body();
    } catch (const Error& e) {
        throw std::runtime_error(e.message().toStdString());
    } catch (const std::exception& e) {
        throw std::runtime_error(e.what());
    } catch (...) {
        throw std::runtime_error("Erro inesperado no módulo R08.");
    }
}

} // namespace r08::module
