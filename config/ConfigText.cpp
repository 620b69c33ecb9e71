#include "ConfigText.h"
