#pragma once
// The templates of the analysis windows, for code that wants them all.

#include "resources/coordinate_template.h"
#include "resources/histogram_template.h"
#include "resources/image_info_template.h"
#include "resources/profile_template.h"
#include "resources/statistics_template.h"
