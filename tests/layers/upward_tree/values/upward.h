// A value text that reaches up into the run: the layer check must refuse it.
#pragma once
#include "run/export_run.h"
