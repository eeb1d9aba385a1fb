#include "sys/Component.h"
