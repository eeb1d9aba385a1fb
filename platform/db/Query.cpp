#include "db/Query.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/PackedRows.h"
#include "db/SqlTokenizer.h"
#include "sys/FormatSettings.h"

#include <QHash>

#include <cmath>

QString TParam::AsString() const
{
    if (IsNull())
        return QString();
    if (m_value.typeId() == QMetaType::QDateTime)
        return sys::dateTimeToStr(m_value.toDateTime());
    if (m_value.typeId() == QMetaType::Double)
        return sys::floatToStr(m_value.toDouble());
    return m_value.toString();
}

// A value set where the variant holds one of its kind already, alone (a parameter set row after
// row): assigned in place, without a variant made and the old one destroyed.
template <typename T>
static void assignValue(QVariant &value, const T &v)
{
    const QVariant::Private &d = value.data_ptr();
    if (!d.is_null && !d.is_shared && d.typeInterface() == QMetaType::fromType<T>().iface())
        *static_cast<T *>(const_cast<void *>(value.constData())) = v;
    else
        value = v;
}

void TParam::SetAsString(const QString &v)
{
    DataType = TFieldType::String;
    assignValue(m_value, v);
    Bound = true;
}

int TParam::AsInteger() const { return IsNull() ? 0 : int(std::nearbyint(m_value.toDouble())); }

void TParam::SetAsInteger(int v)
{
    DataType = TFieldType::Integer;
    assignValue(m_value, v);
    Bound = true;
}

double TParam::AsFloat() const { return IsNull() ? 0 : m_value.toDouble(); }

void TParam::SetAsFloat(double v)
{
    DataType = TFieldType::Float;
    assignValue(m_value, v);
    Bound = true;
}

QDateTime TParam::AsDateTime() const
{
    if (IsNull())
        return QDateTime();
    if (m_value.typeId() == QMetaType::Double)
        return sys::daysToDateTime(m_value.toDouble());
    return m_value.toDateTime();
}

void TParam::SetAsDateTime(const QDateTime &v)
{
    DataType = TFieldType::DateTime;
    assignValue(m_value, v);
    Bound = true;
}

void TParam::SetAsDate(const QDate &v)
{
    DataType = TFieldType::DateTime;
    m_value = QDateTime(v, QTime(0, 0));
    Bound = true;
}

void TParam::SetAsBlob(const QByteArray &v)
{
    DataType = TFieldType::Blob;
    m_value = v;
    Bound = true;
}

// The kinds the setters keep, bound as they are held (a null of their type is Null): the value's
// own storage when it needs no conversion for DataType, else none. None of them is a pointer, so
// the variant's own null flag is all that isNull() would ask of them.
template <typename Bind>
static bool bindHeld(const QVariant &value, TFieldType type, Bind &&bind)
{
    switch (value.data_ptr().is_null ? QMetaType::UnknownType : value.typeId()) {
    case QMetaType::QString:
        if (type == TFieldType::String || type == TFieldType::Memo || type == TFieldType::Unknown)
            return bind(*static_cast<const QString *>(value.constData())), true;
        break;
    case QMetaType::Int:
        if (type == TFieldType::Integer)
            return bind(qlonglong(*static_cast<const int *>(value.constData()))), true;
        if (type == TFieldType::Unknown)
            return bind(*static_cast<const int *>(value.constData())), true;
        break;
    case QMetaType::Double:
        if (type == TFieldType::Float || type == TFieldType::Unknown)
            return bind(*static_cast<const double *>(value.constData())), true;
        break;
    case QMetaType::QDateTime:
        if (type == TFieldType::DateTime)
            return bind(*static_cast<const QDateTime *>(value.constData())), true;
        break;
    default:
        break;
    }
    return false;
}

QVariant TParam::boundValue() const
{
    QVariant bound;
    if (bindHeld(m_value, DataType, [&](const auto &v) { bound = QVariant::fromValue(v); }))
        return bound;
    if (IsNull())
        return QVariant();
    switch (DataType) {
    case TFieldType::String:
    case TFieldType::Memo:
        if (m_value.typeId() == QMetaType::Double)
            return sys::floatToStr(m_value.toDouble());
        return m_value.toString();
    case TFieldType::Integer:
        return qlonglong(std::nearbyint(m_value.toDouble()));
    case TFieldType::Float:
        return m_value.toDouble();
    case TFieldType::DateTime:
        return AsDateTime();
    default:
        return m_value;
    }
}

void TParam::bindInto(QVariant &bound) const
{
    if (!bindHeld(m_value, DataType, [&](const auto &v) { assignValue(bound, v); }))
        bound = boundValue();
}

TParam *TParams::FindParam(const QString &name) const
{
    for (const auto &p : m_items)
        if (p->Name().compare(name, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

TParam *TParams::ParamByName(const QString &name) const
{
    if (TParam *p = FindParam(name))
        return p;
    throw EDatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
}

TParam *TParams::CreateParam(const QString &name)
{
    m_items.push_back(std::make_unique<TParam>(name));
    return m_items.back().get();
}

void TParams::rebuild(const QStringList &names)
{
    std::vector<std::unique_ptr<TParam>> next;
    for (const QString &n : names) {
        std::unique_ptr<TParam> kept;
        for (auto &p : m_items)
            if (p && p->Name().compare(n, Qt::CaseInsensitive) == 0) {
                kept = std::move(p);
                break;
            }
        next.push_back(kept ? std::move(kept) : std::make_unique<TParam>(n));
    }
    m_items = std::move(next);
}

TQuery::TQuery(QObject *owner) : TDataSet(owner)
{
    SQL.OnChange = [this] { sqlChanged(); };
}

TQuery::~TQuery()
{
    if (m_masterSource)
        m_masterSource->removeDetail(this);
}

void TQuery::SetDataSource(TDataSource *source)
{
    if (source == m_masterSource)
        return;
    if (m_masterSource)
        m_masterSource->removeDetail(this);
    m_masterSource = source;
    if (source)
        source->addDetail(this);
}

void TQuery::paramsFromMaster()
{
    TDataSet *master = m_masterSource ? m_masterSource->DataSet() : nullptr;
    if (!master || master == this || !master->Active())
        return;
    for (int i = 0; i < Params.Count(); ++i) {
        TParam *p = Params.Items(i);
        if (p->Bound)
            continue;
        if (TField *f = master->FindField(p->Name())) {
            p->SetValue(f->Value());
            p->DataType = f->DataType();
            p->Bound = false;  // follows the master again next time
        }
    }
}

void TQuery::masterChanged()
{
    TDataSet *master = m_masterSource ? m_masterSource->DataSet() : nullptr;
    if (m_followingMaster || !Active() || !master || master == this || !master->Active())
        return;
    m_followingMaster = true;
    DisableControls();
    try {
        Close();
        Open();
    } catch (...) {
        m_followingMaster = false;
        EnableControls();
        throw;
    }
    m_followingMaster = false;
    EnableControls();
}

void TQuery::applyRow(TUpdateKind kind, const Row &row)
{
    if (!m_updateObject)
        error(QStringLiteral("Cannot modify a read-only dataset"));
    m_updateObject->execute(kind, *database(),
                            [&](const QString &name, bool old, bool &found) { return boundField(&row, name, old, found); });
}

QVariant TQuery::boundField(const Row *row, const QString &name, bool old, bool &found) const
{
    const TField *f = FindField(name);
    found = f && f->FieldKind() == TFieldKind::fkData;
    if (!found)
        return QVariant();
    return old ? storedField(row, size_t(f->Index())) : rowField(row, size_t(f->Index()));
}

// Inside the transaction ApplyUpdates owns, a failure undoes every row: the rows go to the
// server as one batch (PostgreSQL takes a hundred per round trip), each checked as execute
// checks one.
void TQuery::applyRows(TUpdateKind kind, const std::vector<Row *> &rows, bool alone)
{
    if (!m_updateObject)
        error(QStringLiteral("Cannot modify a read-only dataset"));
    if (!alone || rows.size() < 2) {
        TDataSet::applyRows(kind, rows, alone);
        return;
    }
    // A bind's field is found once for the batch, by its place afterwards.
    const auto place = [this](const QString &name) {
        const TField *f = FindField(name);
        return f && f->FieldKind() == TFieldKind::fkData ? f->Index() : -1;
    };
    const auto values = [&](size_t i, const std::vector<TUpdateSQL::BoundField> &binds, db::ParamList &params) {
        const Row *row = rows[i];
        for (size_t k = 0; k < binds.size(); ++k)
            params[k].value = binds[k].old ? storedField(row, size_t(binds[k].place)) : rowField(row, size_t(binds[k].place));
    };
    m_updateObject->executeBatch(kind, *database(), rows.size(), place, values);
}

// ":name" outside strings, comments and quoted names, each name once. Kept per text: screens
// switch parts of a statement's text before each open, between a few texts read whole each time.
static QStringList bindNamesOf(const QString &sql)
{
    thread_local QHash<QString, QStringList> known;
    if (const auto it = known.constFind(sql); it != known.constEnd())
        return it.value();
    QStringList names;
    for (const QString &n : db::bindNames(db::tokenize(sql)))
        names << n;
    if (known.size() >= 256)
        known.clear();
    known.insert(sql, names);
    return names;
}

void TQuery::sqlChanged()
{
    Close();
    if (!ParamCheck)
        return;
    Params.rebuild(bindNamesOf(SQL.Text()));
}

TDatabase *TQuery::database()
{
    TDatabase *d = TDatabase::FindDatabase(m_databaseName);
    if (!d)
        throw EDatabaseError(QStringLiteral("Banco de dados '%1' não encontrado").arg(m_databaseName));
    if (d != m_database) {
        if (m_database)
            m_database->unregisterDataSet(this);
        m_database = d;
        d->registerDataSet(this);
    }
    return d;
}

const db::ParamList &TQuery::boundParams()
{
    m_bound.resize(size_t(Params.Count()));
    for (int i = 0; i < Params.Count(); ++i) {
        const TParam *p = Params.Items(i);
        db::Param &b = m_bound[size_t(i)];
        if (!b.name.isSharedWith(p->key()))
            b.name = p->key();
        p->bindInto(b.value);
        b.output = p->ParamType == TParamType::ptOutput || p->ParamType == TParamType::ptInputOutput;
        b.type = p->DataType;
    }
    return m_bound;
}

namespace {

// The columns a record statement gives on a connection, learnt once per text: a list reopened
// with the same record statement does not ask the server again. An entry holds its connection
// weakly; a connection closed and another opened in its place learns them anew.
struct ColunasDoRegistro {
    std::weak_ptr<db::Connection> connection;
    std::vector<db::ColumnInfo> columns;
};

QHash<QString, ColunasDoRegistro> &colunasDosRegistros()
{
    static QHash<QString, ColunasDoRegistro> cache;
    return cache;
}

}  // namespace

db::ResultSet TQuery::fetch()
{
    paramsFromMaster();
    db::Connection &connection = database()->connection();
    const db::ParamList &params = boundParams();
    // The rows come packed: the dataset unpacks only those that change.
    connection.packNextRows(std::make_shared<db::PackedRows>());
    db::ExecResult r;
    try {
        r = connection.execute(SQL.Text(), params);
    } catch (...) {
        connection.takePackRequest();
        throw;
    }
    connection.takePackRequest();  // a text that read no rows leaves it
    if (!r.hasResultSet)
        throw EDatabaseError(QStringLiteral("Error creating cursor handle"));
    setReadLater(SIZE_MAX, -1);
    if (RecordSQL.Text().trimmed().isEmpty())
        return std::move(r.result);
    // The record's columns as the server describes them, from a read of no row.
    const std::shared_ptr<db::Connection> conexao = database()->sharedConnection();
    ColunasDoRegistro &registro = colunasDosRegistros()[RecordSQL.Text()];
    if (registro.connection.lock() != conexao) {
        registro.columns = readLater(QVariant()).columns;
        registro.connection = conexao;
    }
    const QStringList lidas = fieldNames(r.result.columns), todas = fieldNames(registro.columns);
    int chave = -1;
    for (int c = 0; c < lidas.size() && chave < 0; ++c)
        if (lidas.at(c).compare(RecordKey, Qt::CaseInsensitive) == 0)
            chave = c;
    if (chave < 0)
        throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(RecordKey));
    const size_t primeira = r.result.columns.size();
    for (int c = 0; c < todas.size(); ++c)
        if (!lidas.contains(todas.at(c), Qt::CaseInsensitive))
            r.result.columns.push_back(registro.columns[size_t(c)]);
    setReadLater(primeira, chave);
    return std::move(r.result);
}

db::ResultSet TQuery::readLater(const QVariant &key) const
{
    const db::ExecResult r = const_cast<TQuery *>(this)->database()->connection().execute(RecordSQL.Text(), {db::Param{RecordKey.toUpper(), key}});
    if (!r.hasResultSet)
        throw EDatabaseError(QStringLiteral("Error creating cursor handle"));
    return r.result;
}

void TQuery::ExecSQL()
{
    Close();
    const db::ExecResult r = database()->connection().execute(SQL.Text(), boundParams());
    m_rowsAffected = r.rowsAffected;
    for (auto it = r.outParams.begin(); it != r.outParams.end(); ++it)
        if (TParam *p = Params.FindParam(it.key()))
            p->SetValue(it.value());
}
