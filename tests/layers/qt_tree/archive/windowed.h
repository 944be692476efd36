// A decoder that includes a Qt header: the layer check must refuse it.
#pragma once
#include <QString>
