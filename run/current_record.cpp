// The current record number; the browse screen starts on record 1.
#include "run/current_record.h"

int16_t CurrentRecordNo = 1;
