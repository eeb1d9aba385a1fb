#pragma once
// The operating-system account the program runs under, as the server reports it (OS_USER).
#include <QString>

namespace sys {

// The login name of the process's user, else $USER.
QString osUserName();

}  // namespace sys
