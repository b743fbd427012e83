#include "storage/QsoList.h"
