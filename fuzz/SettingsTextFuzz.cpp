// The host's settings text: any bytes must give a connection's parameters,
// each value a plain text without the blanks around it.
#include "FuzzSupport.h"

#include "Connection.h"
#include "SettingsText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace r08;
    TFDConnection connection;
    module::applySettingsText(connection, fuzz::bytesOf(data, size));
    for (const char* name : {"Database", "User_Name", "Password"}) {
        const QString value = connection.params().value(QString::fromLatin1(name));
        fuzz::require(value == value.trimmed(), "a setting keeps no blanks at its ends", value);
        fuzz::require(!value.contains(u'\n'), "a setting is one line", value);
    }
    return 0;
}
