#pragma once

#include "data/CParameterList.h"

#include <QStringList>

// The keys of the ventilator test's parameters, in the order of its parameter list.
inline const QStringList kVentilatorKeys{"FLOW", "PRES", "VOLU", "BRRA", "TIVO", "INPF", "INPP", "PEPR", "MEIP", "MIVO",
                                         "IERA", "INHO", "INPE", "EXPE", "EXPF", "TEMP", "OXLE", "MEEP", "ATPR"};

// The keys of the list's selected parameters, in the list's order.
inline QStringList selectedKeys(const ZeltorTests::CParameterList& parameters)
{
    QStringList keys;
    for (const auto& definition : parameters)
        if (definition->Selected())
            keys << definition->Key();
    return keys;
}
