/*
 * Wraps the module's small database jobs, lookups, audit rows, stored check-box states and SQL
 * text rewriting, around short-lived queries on "Data_Base". Most functions follow one path:
 * consulta builds the query, the values are bound, Open or ExecSQL runs it, and the unique_ptr
 * frees it on return, also when an exception passes through. The shared state is TelaComAuditoria,
 * which gates the audit log, and the user name UsuarioBanco keeps per connection. Writes join a
 * transaction the caller has open on that database, so the caller decides whether they last.
 */
#include "module/U_NOVRA.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "sys/FormatSettings.h"
#include "sys/IniFile.h"
#include "sys/TempFiles.h"
#include "vcl/Dialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QWidget>
#include <map>
#include <memory>
#include <mutex>

// While this stays false, GravaLogAuditoria writes nothing, whatever the configuration says.
bool TelaComAuditoria = false;

namespace {

// Goes through the list overload, so its default database, "Data_Base", applies to the lookups
// below.
std::unique_ptr<TQuery> consulta(const QStringList &lines = {}) { return NovaConsulta(lines); }

}  // namespace

// The query comes back closed and unbound: the caller sets the parameters, then calls Open for a
// select or ExecSQL for anything else. The lines are added one by one, so more can still be
// appended with SQL.Add before it runs, as the lookups do for an optional condition.
std::unique_ptr<TQuery> NovaConsulta(const QStringList &linhas, const QString &database)
{
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(database);
    for (const QString &l : linhas)
        q->SQL.Add(l);
    return q;
}

std::unique_ptr<TQuery> NovaConsulta(const QString &sql)
{
    // The explicit empty QStringList picks the list overload; a QString argument here would call
    // this same function again.
    auto q = NovaConsulta(QStringList());
    q->SQL.SetText(sql);
    return q;
}

TQuery *NovaQuery(QObject *owner, const QString &nome, const QString &sql)
{
    auto *q = new TQuery(owner);
    q->SetName(nome);
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    q->SQL.SetText(sql);
    return q;
}

// Invalid and null values both give an empty text, so null and "" compare equal wherever two
// values are compared through this function, as DataSetModificado does.
QString TextoDoValor(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return sys::floatToStr(v.toDouble());
    case QMetaType::QDateTime:
        return sys::dateTimeToStr(v.toDateTime());
    case QMetaType::QDate:
        // A plain date is given midnight, so it takes the same text form as a date-time at 00:00.
        return sys::dateTimeToStr(QDateTime(v.toDate(), QTime(0, 0)));
    default:
        return v.toString();
    }
}

namespace {

bool isDateValue(const QVariant &v) { return v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate; }

// Returns the check boxes at any depth below grupo, which is not itself included. A null group
// gives an empty list, so the preference functions then touch no box.
QList<QCheckBox *> caixasDoGrupo(QWidget *grupo)
{
    // Depth first, in the order the controls sit in their containers.
    QList<QCheckBox *> out;
    if (!grupo)
        return out;
    for (QObject *child : grupo->children()) {
        if (auto *cb = qobject_cast<QCheckBox *>(child))
            out << cb;
        if (auto *w = qobject_cast<QWidget *>(child))
            out << caixasDoGrupo(w);
    }
    return out;
}

}  // namespace

bool IdentificadorSQL(const QString &nome)
{
    // At most one dot is allowed: "CONFIG_NOVRA" and "NOVRA.CONFIG_NOVRA" match, while "", "1A",
    // "A B" and "A.B.C" do not. The expression is static so that it is compiled once, not at each
    // lookup.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    return re.match(nome).hasMatch();
}

namespace {

// Table, column and key names are spliced into the statement: only plain names get there.
void exigeIdentificador(const QString &nome)
{
    if (!IdentificadorSQL(nome))
        throw Exception(QStringLiteral("Nome inválido na consulta: \"%1\"").arg(nome));
}

}  // namespace

// Gives the column's value from the first row found, or an invalid QVariant when there is no row.
// Callers that test isNull therefore see a missing row and a null column alike. The names cannot
// be bound as parameters, which is why they are checked before the text is put together.
QVariant BuscaValor(const QString &tabela, const QString &coluna, const QString &chave, const QString &condicao, const QVariant &valor)
{
    exigeIdentificador(tabela);
    exigeIdentificador(coluna);
    exigeIdentificador(chave);
    auto q = consulta({QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM ") + tabela + QStringLiteral(" WHERE ") + chave + QStringLiteral(" = :1")});
    // The condition is a piece of SQL, not a name. The parentheses keep an OR inside it from
    // widening the search past the key: "A = 1 OR B = 2" still applies only to rows whose key
    // matches.
    if (!condicao.isEmpty())
        q->SQL.Add(QStringLiteral("AND (") + condicao + QStringLiteral(")"));
    // Dates keep their type: their text form would not compare with a date column here.
    if (isDateValue(valor))
        q->ParamByName(QStringLiteral("1"))->SetAsDateTime(valor.toDateTime());
    else
        q->ParamByName(QStringLiteral("1"))->SetAsString(TextoDoValor(valor));
    q->Open();
    if (q->IsEmpty())
        return QVariant();
    return q->Fields(0)->Value();
}

// Copies the first row into a parameter list named after its columns, which outlives the query. No
// row gives nullptr, so the result must be tested before use. The key value is bound as it comes,
// without the text conversion BuscaValor makes.
std::unique_ptr<TParams> BuscaRegistro(const QString &tabela, const QString &colunas, const QString &chave, const QString &condicao,
                                       const QVariant &valor)
{
    auto q = consulta({QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM ") + tabela + QStringLiteral(" WHERE ") + chave + QStringLiteral(" = :1")});
    if (!condicao.isEmpty())
        q->SQL.Add(QStringLiteral("AND (") + condicao + QStringLiteral(")"));
    q->ParamByName(QStringLiteral("1"))->SetValue(valor);
    q->Open();
    if (q->IsEmpty())
        return nullptr;
    auto params = std::make_unique<TParams>();
    for (int i = 0; i < q->FieldCount(); ++i) {
        TField *f = q->Fields(i);
        TParam *p = params->CreateParam(f->FieldName());
        p->DataType = f->DataType();
        p->ParamType = TParamType::ptInputOutput;
        // Values are stored as text and a null becomes an empty text; DataType still tells the
        // column's own type.
        p->SetValue(f->IsNull() ? QString() : f->AsString());
    }
    return params;
}

// Reads one column of the first configuration row. An empty table gives an invalid QVariant, so
// callers must have an answer for null.
QVariant ValorConfiguracao(const QString &coluna)
{
    exigeIdentificador(coluna);
    auto q = consulta({QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM NOVRA.CONFIG_NOVRA")});
    q->Open();
    if (q->IsEmpty())
        return QVariant();
    return q->FieldByName(coluna)->Value();
}

QVariant EmpresaAtual()
{
    auto q = consulta({QStringLiteral("select NOVRA.PKG_NOVRA.Get_Empresa EMPRESA from dual")});
    q->Open();
    // A select from dual has exactly one row, so no test for an empty result is needed; the same
    // holds for the other dual queries here.
    return q->FieldByName(QStringLiteral("EMPRESA"))->AsInteger();
}

QDateTime DataHoraServidor()
{
    // The quoted alias keeps its mixed case in the database, so the field is found as "Data" and
    // not as "DATA".
    auto q = consulta({QStringLiteral("select SYSDATE \"Data\" from DUAL")});
    q->Open();
    return q->FieldByName(QStringLiteral("Data"))->AsDateTime();
}

// The session's user is the login's for as long as the connection lasts (a role taken changes
// the rights, not the user): it is read once a connection. Another handle bound or a reconnect is
// another connection, read again.
QString UsuarioBanco()
{
    // The mutex guards lidaEm and lido as a pair, so that a name is not returned for a connection
    // it was not read from. It is not held while the query runs: two threads may both read the
    // name, and then both store it.
    static std::mutex guarda;
    // A weak pointer, so that remembering the connection does not keep it open after its owner
    // lets go.
    static std::weak_ptr<db::Connection> lidaEm;
    static QString lido;
    TDatabase *banco = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    // Compares ownership rather than addresses: a new connection that happens to reuse a freed
    // one's address is still a different one. An expired or null connection matches nothing, which
    // forces a fresh read.
    const auto mesma = [](const std::weak_ptr<db::Connection> &a, const std::shared_ptr<db::Connection> &b) {
        return b && !a.expired() && !a.owner_before(b) && !b.owner_before(a);
    };
    if (banco && banco->Connected()) {
        const std::lock_guard<std::mutex> trava(guarda);
        if (mesma(lidaEm, banco->sharedConnection()))
            return lido;
    }
    auto q = consulta({QStringLiteral("select USER \"USER\" from dual")});
    q->Open();
    const QString usuario = q->FieldByName(QStringLiteral("USER"))->AsString();
    // The state is asked again after the query, and without a connected database the name is
    // returned but not remembered.
    if (banco && banco->Connected()) {
        const std::lock_guard<std::mutex> trava(guarda);
        lidaEm = banco->sharedConnection();
        lido = usuario;
    }
    return usuario;
}

int CodigoUsuarioBanco()
{
    auto q = consulta({QStringLiteral("select UID \"CODIGO_USER\" from dual")});
    q->Open();
    return q->FieldByName(QStringLiteral("CODIGO_USER"))->AsInteger();
}

QString NomeInstalacao()
{
    // An aggregate without GROUP BY gives one row even over an empty table; the name is then null
    // and reads as an empty text.
    auto q = consulta({QStringLiteral("select UPPER(min(name)) NAME from NOVRA.parameters")});
    q->Open();
    return q->FieldByName(QStringLiteral("NAME"))->AsString();
}

QString RazaoSocialEmpresa(double empresa)
{
    // Zero and negative codes stand for all companies and are answered without a query.
    if (empresa <= 0)
        return QStringLiteral("<Todas>");
    auto q = consulta({QStringLiteral("select RAZAO_SOCIAL NOME from NOVRA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa")});
    q->ParamByName(QStringLiteral("empresa"))->SetAsFloat(empresa);
    q->Open();
    return q->FieldByName(QStringLiteral("NOME"))->AsString().toUpper();
}

QString RamoAtividadeEmpresa(double empresa)
{
    auto q = consulta({QStringLiteral("select RAMO_ATIVIDADE from NOVRA_FIS.EMPRESA where CODIGO_EMPRESA = :empresa")});
    q->ParamByName(QStringLiteral("empresa"))->SetAsFloat(empresa);
    q->Open();
    if (q->IsEmpty())
        return QString();
    return q->FieldByName(QStringLiteral("RAMO_ATIVIDADE"))->AsString();
}

// A logo is optional to the caller: no row, a null column, data that is not a readable BMP and a
// failed query all give nullptr instead of an error.
std::unique_ptr<QImage> LogotipoEmpresa()
{
    try {
        auto q = consulta({QStringLiteral("select LOGOTIPO from NOVRA_FIS.EMPRESA where CODIGO_EMPRESA = NOVRA.PKG_NOVRA.GET_EMPRESA")});
        q->Open();
        if (q->IsEmpty() || q->Fields(0)->IsNull())
            return nullptr;
        auto image = std::make_unique<QImage>();
        if (!image->loadFromData(q->Fields(0)->Value().toByteArray(), "BMP"))
            return nullptr;
        return image;
    } catch (const std::exception &) {
        return nullptr;
    }
}

int EntidadeAtiva(double idEntidade)
{
    auto q = consulta({QStringLiteral("select ativa from NOVRA_VEN.ENTIDADE where id_entidade = :id_entidade")});
    q->ParamByName(QStringLiteral("id_entidade"))->SetAsFloat(idEntidade);
    q->Open();
    // A missing entity and an inactive one both give 0, so the result does not tell them apart.
    if (q->IsEmpty())
        return 0;
    return q->Fields(0)->AsInteger();
}

// The decode picks the column by the tax amount: 0 takes operacao_st_dief_sem, while 12.5 takes
// operacao_st_dief. tiposNatureza becomes the inside of the IN list as it stands, so it must be a
// non-empty list of SQL literals such as 'E','S'. No matching row gives an invalid QVariant.
QVariant BuscaOperacaoSTDief(const QString &tiposNatureza, double codigoNatureza, double valorImposto)
{
    auto q = consulta({QStringLiteral("select decode(:p_valorImposto, 0, o.operacao_st_dief_sem, o.operacao_st_dief) operacao"),
                       QStringLiteral("  from NOVRA_MAT.NATUREZA_OPERACAO o"),
                       QStringLiteral(" where o.tipo_natureza in (") + tiposNatureza + QStringLiteral(")"),
                       QStringLiteral("   and o.codigo_natureza_operacao = :p_codigo_natureza")});
    q->ParamByName(QStringLiteral("p_valorImposto"))->SetAsFloat(valorImposto);
    q->ParamByName(QStringLiteral("p_codigo_natureza"))->SetAsFloat(codigoNatureza);
    q->Open();
    if (q->IsEmpty())
        return QVariant();
    return q->Fields(0)->Value();
}

bool CNPJValido(const QString &cnpj)
{
    // The filler number is refused here, before the database function is asked.
    if (cnpj == QLatin1String("99.999.999/9999-99"))
        return false;
    auto q = consulta({QStringLiteral("select novra_mat.cnpj(:cnpj) valido from dual")});
    q->ParamByName(QStringLiteral("cnpj"))->SetAsString(cnpj);
    q->Open();
    // Only the answer "N" means invalid; any other answer counts as valid.
    return q->Fields(0)->AsString() != QLatin1String("N");
}

QString MensagemErroPKG(const QString &mensagem)
{
    auto q = consulta({QStringLiteral("select novra.pkg_erro.MENSAGEM_PKG(:mensagem) mensagem from dual")});
    q->ParamByName(QStringLiteral("mensagem"))->SetAsString(mensagem);
    q->Open();
    const QString texto = q->FieldByName(QStringLiteral("mensagem"))->AsString();
    // A blank answer from the package falls back to the message passed in, so the user is not
    // shown an empty text.
    return texto.trimmed().isEmpty() ? mensagem : texto;
}

// The resource name must match in full and the API name may match in part, both regardless of
// case: "cep" finds an API named "Busca CEP". A row without a url does not count as configured.
bool RecursoAPIConfigurado(const QString &api, const QString &recurso)
{
    auto q = consulta({QStringLiteral("select count(*) from NOVRA_MAT.INTEGRACAO_API a"),
                       QStringLiteral("  join NOVRA_MAT.INTEGRACAO_RECURSO r on r.id_integracao_api = a.id_integracao_api"),
                       QStringLiteral(" where upper(r.nome_recurso) = upper(:recurso)"),
                       QStringLiteral("   and upper(a.nome) like '%' || upper(:api) || '%'"),
                       QStringLiteral("   and a.url is not null")});
    q->ParamByName(QStringLiteral("recurso"))->SetAsString(recurso);
    q->ParamByName(QStringLiteral("api"))->SetAsString(api);
    q->Open();
    return q->Fields(0)->AsInteger() > 0;
}

// Each successful call uses up a number of the sequence, and a rollback does not give it back, so
// gaps are normal. Spaces around the name are dropped first. A refused name and a failed select
// raise the same message.
double ProximoSequencial(const QString &sequence)
{
    const QString nome = sequence.trimmed();
    if (!IdentificadorSQL(nome))
        throw Exception(QStringLiteral("Sequence ") + nome + QStringLiteral(" não existe!"));
    try {
        auto q = consulta({QStringLiteral("SELECT ") + nome + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL")});
        q->Open();
        return q->FieldByName(QStringLiteral("SEQUENCIAL"))->AsFloat();
    } catch (const std::exception &) {
        throw Exception(QStringLiteral("Sequence ") + nome + QStringLiteral(" não existe!"));
    }
}

bool CategoriaPedidoAtiva(double idCategoria)
{
    // Zero means that no category was chosen, which is allowed and needs no query.
    if (idCategoria == 0)
        return true;
    auto q = consulta({QStringLiteral("select Ativa from NOVRA_VEN.categoria_pedido where sequencial_categoria_pedido = :id")});
    q->ParamByName(QStringLiteral("id"))->SetAsFloat(idCategoria);
    q->Open();
    if (q->IsEmpty()) {
        MessageBox(QStringLiteral("Categoria não cadastrada!"), QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
        return false;
    }
    // Only an explicit 0 blocks the category; a null Ativa counts as active. The function shows
    // its own message in both refusals, so the caller needs only the result.
    if (!q->Fields(0)->IsNull() && q->Fields(0)->AsInteger() == 0) {
        MessageBox(QStringLiteral("Atenção! Esta categoria está desativada!"), QStringLiteral("Atenção"), MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

void VerificaPermissaoCTe()
{
    auto q = consulta({QStringLiteral("select nvl(cte_permitir_faturar,1) permitir from NOVRA_RH.FUNCIONARIO where username = TRIM(User)")});
    q->Open();
    // A user without an employee row is refused, whereas a row with a null permission is allowed,
    // since nvl turns null into 1.
    const int permitir = q->IsEmpty() ? 0 : q->Fields(0)->AsInteger();
    if (permitir == 0) {
        MessageBox(QStringLiteral("O seu Usuário não tem Permissão para Manifestar um CTe (Cadastro de Funcionário aba \"Permissões\" "
                                  "sub-aba \"CTe\". Por Favor Verifique!"),
                   QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
        Abort();
    }
}

bool TemPermissao(const QString &, const QString &)
{
    return true;
}

// The inserts below only add rows, so a key that is used again must be cleared first or its old
// values stay in the list.
void LimpaClausulaIn(int chave)
{
    auto q = consulta({QStringLiteral("DELETE NOVRA.CLAUSULA_IN WHERE CHAVE = :Chave")});
    q->ParamByName(QStringLiteral("Chave"))->SetAsInteger(chave);
    q->ExecSQL();
}

namespace {

// The column of NOVRA.CLAUSULA_IN a value goes in, by its type.
QString colunaClausulaIn(const QVariant &valor)
{
    // A null is mapped to the unknown type whatever type it declares, so it ends in the default
    // branch and raises. So does any type not listed, such as bool or qint64: convert those before
    // handing them over.
    switch (valor.isNull() ? QMetaType::UnknownType : valor.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::UChar:
        return QStringLiteral("NUMERO");
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return QStringLiteral("DATA");
    case QMetaType::QString:
        return QStringLiteral("CARACTER");
    default:
        throw Exception(QStringLiteral("Tipo de dado inválido!"));
    }
}

// The value keeps its type: the conversion the database would make from its text form.
void bindClausulaIn(TQuery &q, const QString &coluna, const QVariant &valor)
{
    TParam *dados = q.ParamByName(QStringLiteral("DADOS"));
    if (coluna == QLatin1String("DATA"))
        dados->SetAsDateTime(valor.typeId() == QMetaType::QDate ? QDateTime(valor.toDate(), QTime(0, 0)) : valor.toDateTime());
    else if (coluna == QLatin1String("NUMERO"))
        dados->SetAsFloat(valor.toDouble());
    else
        dados->SetAsString(valor.toString());
}

// The column becomes part of the statement text, so it must be a name that colunaClausulaIn
// returned. The value stays open as :DADOS for bindClausulaIn to fill.
std::unique_ptr<TQuery> insercaoClausulaIn(int chave, const QString &coluna)
{
    auto q = consulta({QStringLiteral("INSERT INTO NOVRA.CLAUSULA_IN ( CHAVE , ") + coluna + QStringLiteral(" )"),
                       QStringLiteral("VALUES ( :CHAVE , :DADOS )")});
    q->ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(chave);
    return q;
}

}  // namespace

void InsereClausulaIn(int chave, const QVariant &valor)
{
    const QString coluna = colunaClausulaIn(valor);
    auto q = insercaoClausulaIn(chave, coluna);
    bindClausulaIn(*q, coluna, valor);
    q->ExecSQL();
}

void InsereClausulaIn(int chave, const QVariantList &valores)
{
    if (valores.isEmpty())
        return;
    // Every value is checked before the first goes in: a bad one leaves nothing half written.
    QStringList colunas;
    for (const QVariant &v : valores)
        colunas << colunaClausulaIn(v);
    // Built first to find out which database the query resolves to. It is executed only when there
    // is none; otherwise the batches below do the inserting.
    auto primeira = insercaoClausulaIn(chave, colunas.front());
    TDatabase *banco = primeira->database();
    if (!banco) {
        bindClausulaIn(*primeira, colunas.front(), valores.front());
        primeira->ExecSQL();  // raises the query's own error
        return;
    }
    // Each run of keys of one column goes in as one prepared batch, in the order given.
    const auto insere = [&] {
        // The outer loop makes one statement for each run and the inner one moves i to the end of
        // that run. For the values 1, 2, "A", 3 the columns are NUMERO, NUMERO, CARACTER, NUMERO,
        // which gives three batches of 2, 1 and 1 rows.
        for (qsizetype i = 0; i < valores.size();) {
            const QString coluna = colunas[i];
            auto q = insercaoClausulaIn(chave, coluna);
            std::vector<db::ParamList> linhas;
            for (; i < valores.size() && colunas[i] == coluna; ++i) {
                // One query object serves as the binding template for the run: each value
                // overwrites :DADOS, and the bound parameters are then copied into a row of their
                // own before the next value comes.
                bindClausulaIn(*q, coluna, valores[i]);
                db::ParamList binds;
                for (int p = 0; p < q->Params.Count(); ++p)
                    binds.push_back(db::Param{q->Params.Items(p)->key(), q->Params.Items(p)->boundValue()});
                linhas.push_back(std::move(binds));
            }
            banco->connection().executeBatch(q->SQL.Text(), linhas);
        }
    };
    // One transaction for the lot, unless the caller's is open: one commit instead of one per key.
    if (banco->InTransaction()) {
        insere();
        return;
    }
    banco->StartTransaction();
    try {
        insere();
    } catch (...) {
        // Undoes the batches already sent, so a failure midway leaves none of the list behind; the
        // error then goes on to the caller.
        banco->Rollback();
        throw;
    }
    banco->Commit();
}

void GravaLogAuditoria(const QString &log, const QString &acao, const QString &form)
{
    const QVariant ativa = ValorConfiguracao(QStringLiteral("ativa_log_auditoria"));
    // A missing configuration row reads as null and leaves the log off, the same as any number
    // other than 0.
    if (ativa.isNull() || ativa.toDouble() != 0)
        return;  // 0, not 1, switches the audit log on
    if (UsuarioBanco() == QLatin1String("NOVRA"))
        return;
    if (!TelaComAuditoria)
        return;
    // Every failure of its own is ignored. Inside the caller's transaction the row is part of
    // it: a commit here would make half of the caller's work permanent.
    try {
        auto q = consulta({QStringLiteral("INSERT INTO NOVRA.LOG_NOVRA (USUARIO, DATA, FORM, ACTION, OBSERVACAO)"),
                           QStringLiteral("VALUES (USER, SYSDATE, :form, :action, :log)")});
        q->ParamByName(QStringLiteral("form"))->SetAsString(form);
        q->ParamByName(QStringLiteral("action"))->SetAsString(acao);
        q->ParamByName(QStringLiteral("log"))->SetAsString(log);
        q->ExecSQL();
        if (!q->database()->InTransaction()) {
            q->SQL.Clear();
            q->SQL.Add(QStringLiteral("COMMIT"));
            q->ExecSQL();
        }
    } catch (const std::exception &) {
    }
}

// Unlike GravaLogAuditoria, it checks neither the configuration, the user nor the screen, and it
// sends no COMMIT of its own.
bool InsereLogNovra(const QString &form, const QString &acao, const QString &observacao)
{
    try {
        auto q = consulta({QStringLiteral("INSERT INTO NOVRA.LOG_NOVRA (USUARIO, DATA, FORM, ACTION, OBSERVACAO)"),
                           QStringLiteral("VALUES (USER, SYSDATE, :FORM, :ACTION, :OBSERVACAO)")});
        q->ParamByName(QStringLiteral("FORM"))->SetAsString(form);
        q->ParamByName(QStringLiteral("ACTION"))->SetAsString(acao);
        q->ParamByName(QStringLiteral("OBSERVACAO"))->SetAsString(observacao);
        q->ExecSQL();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

void SalvaPreferenciaUsuario(const QString &form, QWidget *grupo)
{
    TIniFile ini;
    // The object name of the box is its section in the stored text, so renaming a check box makes
    // it lose its saved state.
    for (QCheckBox *cb : caixasDoGrupo(grupo))
        ini.WriteBool(cb->objectName(), QStringLiteral("Checked"), cb->isChecked());
    // Stored in the ANSI code page, as the files it becomes again are read.
    auto encode = QStringEncoder(QStringEncoder::Latin1);
    const QByteArray blob = encode(ini.text());

    auto q = consulta({QStringLiteral("UPDATE NOVRA.PREFERENCIA_USUARIO SET PREFERENCIA = :PREFERENCIA"),
                       QStringLiteral(" WHERE USERNAME = USER AND FORM = :FORM")});
    q->ParamByName(QStringLiteral("PREFERENCIA"))->SetAsBlob(blob);
    q->ParamByName(QStringLiteral("FORM"))->SetAsString(form);
    q->ExecSQL();
    // No row updated means the user has nothing stored for this form yet. The statement is then
    // replaced in the same query, and both values are bound again for it.
    if (q->RowsAffected() == 0) {
        q->SQL.Clear();
        q->SQL.Add(QStringLiteral("INSERT INTO NOVRA.PREFERENCIA_USUARIO (ID_PREFERENCIA_USUARIO, USERNAME, FORM, PREFERENCIA)"));
        q->SQL.Add(QStringLiteral("VALUES (NOVRA.SQ_PREFERENCIA_USUARIO.NEXTVAL, USER, :FORM, :PREFERENCIA)"));
        q->ParamByName(QStringLiteral("PREFERENCIA"))->SetAsBlob(blob);
        q->ParamByName(QStringLiteral("FORM"))->SetAsString(form);
        q->ExecSQL();
    }
}

void CarregaPreferenciaUsuario(const QString &form, QWidget *grupo)
{
    auto q = consulta({QStringLiteral("SELECT PREFERENCIA FROM NOVRA.PREFERENCIA_USUARIO WHERE USERNAME = USER AND FORM = :FORM")});
    q->ParamByName(QStringLiteral("FORM"))->SetAsString(form);
    q->Open();
    // With no stored row the text is empty, so the lookups below fall back on each box's current
    // state and nothing changes.
    const QByteArray blob = q->IsEmpty() ? QByteArray() : q->Fields(0)->Value().toByteArray();

    const QString arquivo = DiretorioTemporario() + form + QStringLiteral(".INI");
    {
        // The inner block closes the file, and so flushes it, before TIniFile reads it back.
        QFile f(arquivo);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(blob);
    }
    const TIniFile ini = TIniFile::fromFile(arquivo);
    for (QCheckBox *cb : caixasDoGrupo(grupo)) {
        // The box's present state is the default, so a box added to the form after the preferences
        // were saved keeps the state it was designed with.
        const QString v = ini.ReadString(cb->objectName(), QStringLiteral("Checked"), cb->isChecked() ? QStringLiteral("True") : QStringLiteral("False"))
                              .trimmed();
        if (v.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || v == QLatin1String("1") || v == QLatin1String("-1"))
            cb->setChecked(true);
        else if (v.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || v == QLatin1String("0"))
            cb->setChecked(false);
        // anything else leaves the box as it was
    }
}

// The query is stored in the caller's variable before it is opened: if Open raises, the caller
// still holds the object and can free it. It has no owner, so freeing it is the caller's job, and
// whatever the variable pointed to before is overwritten without being deleted.
TQuery *AbreConsulta(TQuery *&query, const QString &sql)
{
    query = new TQuery();
    query->SetDatabaseName(QStringLiteral("Data_Base"));
    query->SQL.SetText(sql);
    query->Open();
    return query;
}

// Works in one pass from left to right and does not look again at what it has inserted. That is
// why ":" can be replaced by "::" without looping: "a:b" becomes "a::b". An empty search text
// would match everywhere, so the text is returned unchanged.
QString SubstituiTexto(const QString &texto, const QString &antigo, const QString &novo)
{
    if (antigo.isEmpty())
        return texto;
    QString out;
    int pos = 0;
    while (true) {
        const int at = int(texto.indexOf(antigo, pos));
        if (at < 0)
            break;
        out += texto.mid(pos, at - pos) + novo;
        pos = at + int(antigo.size());
    }
    return out + texto.mid(pos);
}

void SubstituiTextoSQL(TQuery *query, const QString &antigo, const QString &novo)
{
    // Replaces line by line, so a search text that spans a line break is not found.
    QStringList lines = query->SQL.Lines();
    for (QString &l : lines)
        l = SubstituiTexto(l, antigo, novo);
    query->SQL.Assign(lines);
}

QString AtivaBlocosTexto(const QString &texto, const QStringList &blocos, bool ativa)
{
    QString text = texto;
    for (const QString &n : blocos) {
        const QString onStart = QStringLiteral("/*") + n + QStringLiteral("(I)*/");
        const QString onEnd = QStringLiteral("/*") + n + QStringLiteral("(F)*/");
        const QString offStart = QStringLiteral("/*") + n + QStringLiteral("(R)");
        const QString offEnd = n + QStringLiteral("(R)*/");
        const QString &findStart = ativa ? offStart : onStart;
        const QString &findEnd = ativa ? offEnd : onEnd;
        const QString &newStart = ativa ? onStart : offStart;
        const QString &newEnd = ativa ? onEnd : offEnd;
        // Each pass rewrites the first block still in the old state. Its markers then no longer
        // match, so the loop moves on to the next one and ends; a block already in the wanted
        // state is left alone.
        while (true) {
            const int s = int(text.indexOf(findStart));
            const int e = int(text.indexOf(findEnd, s < 0 ? 0 : s + int(findStart.size())));
            if (s < 0 || e < 0)
                break;
            const int blockEnd = e + int(findEnd.size());
            QString block = text.mid(s, blockEnd - s);
            block = newStart + block.mid(findStart.size(), block.size() - findStart.size() - findEnd.size()) + newEnd;
            const QString inner = block.mid(newStart.size(), block.size() - newStart.size() - newEnd.size());
            const QString switched = ativa ? SubstituiTexto(inner, QStringLiteral("::"), QStringLiteral(":"))
                                           : SubstituiTexto(inner, QStringLiteral(":"), QStringLiteral("::"));
            text = text.left(s) + newStart + switched + newEnd + text.mid(blockEnd);
        }
    }
    return text;
}

void AtivaBlocosSQL(TQuery *query, const QStringList &blocos, bool ativa)
{
    const QString novo = AtivaBlocosTexto(query->SQL.Text(), blocos, ativa);
    // The query stays closed after its text is changed; the caller opens it again.
    query->Close();
    query->SQL.SetText(novo);
}

void ReabreMantendoPosicao(TDataSet *dataSet, const QString &campoChave)
{
    Q_UNUSED(campoChave);
    const TBookmark marca = dataSet->GetBookmark();
    dataSet->Close();
    dataSet->Open();
    // The record may have gone by the time the dataset is opened again, so the bookmark is tested
    // first; when it is no longer valid, the position stays where Open left it.
    if (!dataSet->IsEmpty() && dataSet->BookmarkValid(marca))
        dataSet->GotoBookmark(marca);
    dataSet->FreeBookmark(marca);
}

// A null, closed or empty dataset counts as unchanged. Blobs rely on their own modified flag in
// any state. Other fields are compared old to new while editing; while inserting, any field with a
// value counts, including one filled in by a default.
bool DataSetModificado(TDataSet *query)
{
    if (!query || !query->Active() || query->IsEmpty())
        return false;
    const TDataSetState estado = query->State();
    for (int i = 0; i < query->FieldCount(); ++i) {
        TField *f = query->Fields(i);
        if (f->IsBlob()) {
            if (f->Modified())
                return true;
        } else if (estado == TDataSetState::dsEdit) {
            // Compared as text, so a change from null to "" is not reported as one.
            if (TextoDoValor(f->NewValue()) != TextoDoValor(f->OldValue()))
                return true;
        } else if (estado == TDataSetState::dsInsert) {
            if (!f->NewValue().isNull() && f->NewValue().isValid())
                return true;
        }
    }
    return false;
}

QString DiretorioTemporario()
{
    return sys::privateTempDir() + QLatin1Char('/');
}
