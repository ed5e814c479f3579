#pragma once

#include "OffersFile.h"
#include "PlanExample.h"

// The figures an offer keeps for the inputs `in` and the closing month
// `month`, as the worksheet would hand them over.
inline StoredValues offerFigures(const SaleInputs &in, const QString &month)
{
    StoredValues values;
    for (const Figure *figure : OffersFile::storedRows()) {
        const QString name = QLatin1StringView(figure->name);
        if (figure->kind == FigureKind::MonthName)
            values.insert(name, month);
        else if (figure->wholeInput)
            values.insert(name, in.*figure->wholeInput);
        else if (figure->input)
            values.insert(name, in.*figure->input);
        else
            values.insert(name, 0.0);
    }
    return values;
}

// A third offer: the worked example at a lower price, later in the year.
inline SaleInputs lowerOfferInputs()
{
    SaleInputs in = workedExampleInputs();
    in.salesPrice = 250000;
    in.closingMonth = 9;
    return in;
}
