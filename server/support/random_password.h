// Random passwords for new users, from the operating system's CSPRNG.
#pragma once

#include <string>

namespace vex {

// One of the 36 characters "0123456789qwertyuiopasdfghjklzxcvbnm", each equally likely.
char RandomPasswordChar();

// length such characters; the empty text for a length below 1.
std::string RandomPassword(int length);

}  // namespace vex
