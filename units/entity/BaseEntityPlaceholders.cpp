// Operations whose behaviour arrives with later work. Each group is replaced
// by the file that implements it; until then the bodies do nothing and answer
// "no".
#include "units/entity/BaseEntity.h"
