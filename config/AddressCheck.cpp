#include "AddressCheck.h"
