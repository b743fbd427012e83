#include "Sous_Programmes.h"
