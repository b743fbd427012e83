#include "storage/LogFile.h"
