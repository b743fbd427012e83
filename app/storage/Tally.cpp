#include "storage/Tally.h"
