/*
 * Stands between one dataset and the controls and detail datasets that follow it. Dataset events
 * arrive in the private dataSet...() methods and leave as signals, most of them held back while
 * the source is disabled. A move and a change of rows share one path, dataSetChanged(), which
 * tells the details before it emits dataChanged.
 */
#include "db/DataSource.h"

#include <algorithm>

TDataSource::TDataSource(QObject *owner) : TComponent(owner) {}

TDataSource::~TDataSource()
{
    if (m_dataSet)
        m_dataSet->detachSource(this);
}

void TDataSource::SetDataSet(TDataSet *dataSet)
{
    if (dataSet == m_dataSet)
        return;
    if (m_dataSet)
        m_dataSet->detachSource(this);
    m_dataSet = dataSet;
    if (m_dataSet)
        m_dataSet->attachSource(this);
    emit stateChanged();
    dataSetChanged();
}

void TDataSource::SetEnabled(bool on)
{
    if (on == m_enabled)
        return;
    m_enabled = on;
    // Emitted directly, since dataSetStateChanged() would drop it once m_enabled is false.
    emit stateChanged();
    dataSetChanged();
}

TDataSetState TDataSource::State() const
{
    return m_dataSet && m_enabled ? m_dataSet->State() : TDataSetState::dsInactive;
}

void TDataSource::Edit()
{
    if (AutoEdit && State() == TDataSetState::dsBrowse)
        m_dataSet->Edit();
}

void TDataSource::UpdateData()
{
    if (m_enabled)
        emit updateData();
}

void TDataSource::addDetail(TDataSet *detail)
{
    if (std::find(m_details.begin(), m_details.end(), detail) == m_details.end())
        m_details.push_back(detail);
}

void TDataSource::removeDetail(TDataSet *detail)
{
    m_details.erase(std::remove(m_details.begin(), m_details.end(), detail), m_details.end());
}

void TDataSource::dataSetChanged()
{
    if (!m_enabled)
        return;
    // Details first, so controls of both see the new master row together; a failure to reopen a
    // detail reaches whoever moved the master.
    const std::vector<TDataSet *> details = m_details;
    // The loop walks a copy because masterChanged() may add or remove details; one removed
    // meanwhile is skipped.
    for (TDataSet *d : details)
        if (std::find(m_details.begin(), m_details.end(), d) != m_details.end())
            d->masterChanged();
    emit dataChanged();
}

void TDataSource::dataSetScrolled()
{
    // Restoring the earlier value, not false, keeps the flag set for an outer scroll.
    const bool before = m_scrolling;
    m_scrolling = true;
    try {
        dataSetChanged();
    } catch (...) {
        m_scrolling = before;
        throw;
    }
    m_scrolling = before;
}

void TDataSource::dataSetRecordChanged(TField *field)
{
    if (m_enabled)
        emit recordChanged(field);
}

void TDataSource::dataSetStateChanged()
{
    if (m_enabled)
        emit stateChanged();
}

void TDataSource::dataSetDestroyed()
{
    // Cleared before the signals, so a listener calling State() gets dsInactive.
    m_dataSet = nullptr;
    emit stateChanged();
    emit dataChanged();
}
