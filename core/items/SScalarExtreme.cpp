/*
 * Keeps the least and greatest value of a scalar and merges partial results into them.
 */
#include "core/items/SScalarExtreme.h"

#include <cfloat>

SScalarExtreme SScalarExtreme::Init(qint64 ownerSerial)
{
    SScalarExtreme record;
    // The inverted bounds keep a fresh record invalid until values replace them.
    record.minValue = DBL_MAX;
    record.maxValue = -DBL_MAX;
    record.minOwner = ownerSerial;
    record.maxOwner = ownerSerial;
    return record;
}

void SScalarExtreme::MergeFrom(const SScalarExtreme &other, qint64 owner)
{
    if (!other.IsValid())
        return;
    // Strict comparison: on a tie the earlier holder keeps its point and owner.
    if (other.minValue < minValue) {
        minValue = other.minValue;
        minPoint = other.minPoint;
        minIJK = other.minIJK;
        minNode = other.minNode;
        minOwner = owner;
    }
    if (other.maxValue > maxValue) {
        maxValue = other.maxValue;
        maxPoint = other.maxPoint;
        maxIJK = other.maxIJK;
        maxNode = other.maxNode;
        maxOwner = owner;
    }
}
