/*
 * Looks up the process's real user id in the password database before trying the environment.
 */
#include "sys/OsUser.h"

#include <pwd.h>
#include <unistd.h>

namespace sys {

QString osUserName()
{
    if (const passwd *pw = getpwuid(getuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

}  // namespace sys
