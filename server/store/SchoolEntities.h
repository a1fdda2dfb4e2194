/*
 * Declares a column description for each table of the data file. For each table with a record
 * type, it also declares conversions from a row to that record and from a record into a row.
 */
#pragma once

#include "kit/data/EntityDescription.h"
#include "kit/data/Row.h"
#include "server/store/SchoolRecords.h"

// The tables of the service's data file, and the records they hold.
namespace school::entities {

const kit::EntityDescription& account();
const kit::EntityDescription& kindergarten();
const kit::EntityDescription& schoolClass();
const kit::EntityDescription& kid();
const kit::EntityDescription& session();
const kit::EntityDescription& chatGroup();
const kit::EntityDescription& groupMember();
const kit::EntityDescription& appRelease();
// ClientReport has a description but no From or fill; its rows are written attribute by attribute.
const kit::EntityDescription& clientReport();

// Each From returns a record by value, so later changes to the row do not reach it.
Account accountFrom(const kit::Row& row);
Kindergarten kindergartenFrom(const kit::Row& row);
SchoolClass schoolClassFrom(const kit::Row& row);
Kid kidFrom(const kit::Row& row);
Session sessionFrom(const kit::Row& row);
ChatGroup chatGroupFrom(const kit::Row& row);
GroupMember groupMemberFrom(const kit::Row& row);
AppRelease appReleaseFrom(const kit::Row& row);

void fill(kit::Row& row, const Account& account);
void fill(kit::Row& row, const Kindergarten& kindergarten);
void fill(kit::Row& row, const SchoolClass& schoolClass);
void fill(kit::Row& row, const Kid& kid);
void fill(kit::Row& row, const Session& session);
void fill(kit::Row& row, const ChatGroup& group);
void fill(kit::Row& row, const GroupMember& member);
void fill(kit::Row& row, const AppRelease& release);

}  // namespace school::entities
