#include "storage/FirstNames.h"
