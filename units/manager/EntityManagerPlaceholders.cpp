// Operations whose behaviour arrives with later work; each group is replaced
// by the file that implements it.
#include "units/manager/EntityManager.h"
