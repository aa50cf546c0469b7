// What crosses the boundary to the host: a standard exception with the
// message, whatever was thrown inside.
#include "HostCall.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using r08::module::asHostCall;

namespace {

std::string hostSees(const std::function<void()>& body)
{
    try {
        asHostCall(body);
    } catch (const std::runtime_error& e) {
        return e.what();
    } catch (...) {
        return "<not a std::runtime_error>";
    }
    return "<nothing>";
}

} // namespace

TEST(HostCall, everyFailureReachesTheHostAsARuntimeErrorWithItsMessage)
{
    EXPECT_EQ(hostSees([] { throw r08::Error(QStringLiteral("Tipo de dado inválido!")); }), "Tipo de dado inválido!");
    EXPECT_EQ(hostSees([] { throw std::logic_error("lógica"); }), "lógica");
    EXPECT_EQ(hostSees([] { throw 42; }), "Erro inesperado no módulo R08.");
    EXPECT_EQ(hostSees([] {}), "<nothing>");
}
