/*
 * Keeps the rows of a bank settlement of receivable titles, from the values being edited to the
 * posted deposit. leLinha reads a work row or a posted receipt into the same LinhaTrabalho, whose
 * amounts atualizaValor balances and whose accounts faltaConta checks. Rows hold account numbers
 * while in memory and account codes in the tables; bindsLinha converts them on the way in, and the
 * joins of leLinha on the way out. gravaDeposito takes its amounts and accounts from the work
 * table alone, so edits must be stored with alteraLinhaTrabalho before it runs. Each writing
 * function confirms its own unit of work after its last statement.
 */
#include "finance/receipts/U_Recebimento_Titulo_Banco.h"

#include "db/Database.h"
#include "framework/UnidadeTrabalho.h"
#include "module/DataModule_Library.h"
#include "module/U_NOVRA.h"

namespace recebimento {

// Keeps net = gross + additions - discounts by recomputing the side that was not typed. With gross
// 100, additions 2 and 1 and discounts 5 and 0, the net becomes 98; typing net 98 with the same
// parts gives gross 100 again. Nothing is rounded here; the amounts are cut to the cent when
// bindsLinha prepares them for the table.
void atualizaValor(LinhaRecebimento &l, bool brutoDigitado)
{
    if (brutoDigitado)
        l.liquido = l.bruto + l.acrescimo1 + l.acrescimo2 - l.desconto1 - l.desconto2;
    else
        l.bruto = l.liquido - l.acrescimo1 - l.acrescimo2 + l.desconto1 + l.desconto2;
}

// Returns the message of the first amount above zero that has no account, or an empty text when
// the row may be stored. An account without an amount is accepted, since bindsLinha drops it
// anyway.
QString faltaConta(const LinhaRecebimento &l)
{
    // The text "0" counts as missing because a prepared row carries account number 0 where no
    // account was proposed.
    auto vazia = [](const QVariant &conta) { return conta.isNull() || conta.toString().trimmed().isEmpty() || conta.toString().trimmed() == QLatin1String("0"); };
    // The account is held by reference into the row, so the table is valid only while l lives. Its
    // order decides which message comes out when several accounts are missing.
    const struct {
        double valor;
        const QVariant &conta;
        const char *mensagem;
    } partes[] = {
        {l.acrescimo1, l.contaCa1, "Falta Conta Acréscimo 1 !"},
        {l.acrescimo2, l.contaCa2, "Falta Conta Acréscimo 2 !"},
        {l.desconto1, l.contaCd1, "Falta Conta Desconto 1 !"},
        {l.desconto2, l.contaCd2, "Falta Conta Desconto 2 !"},
    };
    for (const auto &p : partes)
        if (p.valor > 0 && vazia(p.conta))
            return QString::fromUtf8(p.mensagem);
    return QString();
}

// The table and key of a settled title's receipt row (a title's own receipt by its key, a
// movement's by movement and title, a cheque's by the receipt's id).
static std::pair<QString, QString> receita(OrigemBaixa origem)
{
    // The conditions are used in two ways: as they stand in the UPDATE of alteraContasRecebimento,
    // and with a table alias put before each column by leLinha. For the latter, the terms must
    // stay joined by " AND " in capitals with single spaces, and each must begin with its column
    // name.
    if (origem == OrigemBaixa::Movimento)
        return {QStringLiteral("NOVRA_FIN.RECEBIMENTO_TITULO"), QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO = :CHAVE AND SEQUENCIAL_TITULO_RECEBER = :TITULO")};
    if (origem == OrigemBaixa::Cheque)
        return {QStringLiteral("NOVRA_FIN.RECEBIMENTO_TITULO_CHEQUE"),
                QStringLiteral("ID_RECEBIMENTO_TITULO_CHEQUE = :CHAVE AND SEQUENCIAL_TITULO_RECEBER = :TITULO")};
    return {QStringLiteral("NOVRA_FIN.RECEBIMENTO_FATURA"), QStringLiteral("SEQUENCIAL_RECEBIMENTO_FATURA = :CHAVE AND SEQUENCIAL_TITULO_RECEBER = :TITULO")};
}

static LinhaTrabalho leLinha(const QString &tabela, const QString &condicao, const QVariantMap &binds, const QVariant &titulo);

// Looks the work row up by title alone, with no settlement key, as the table holds just the
// session's current posting.
LinhaTrabalho linhaTrabalho(const QVariant &titulo)
{
    return leLinha(QStringLiteral("NOVRA_FIN.WORK_RECEBIMENTO"), QStringLiteral("SEQUENCIAL_TITULO_RECEBER = :TITULO"),
                   {{QStringLiteral("TITULO"), titulo}}, titulo);
}

// Reads a receipt already posted, in the same shape as a work row, so both can be shown and
// checked by the same code.
LinhaTrabalho linhaRecebimento(OrigemBaixa origem, const QVariant &chave, const QVariant &titulo)
{
    const auto [tabela, condicao] = receita(origem);
    return leLinha(tabela, condicao, {{QStringLiteral("CHAVE"), chave}, {QStringLiteral("TITULO"), titulo}}, titulo);
}

// Changes only the four accounts of a posted receipt; its amounts and day stay as they are. The
// amounts in l still matter: bindsLinha gives no code for an account whose amount is 0, so a row
// passed without its amounts would lose its accounts. A Null code is stored as 0 here, whereas the
// work table keeps the Null.
void alteraContasRecebimento(OrigemBaixa origem, const QVariant &chave, const LinhaRecebimento &l, const QVariant &empresaContas)
{
    const auto [tabela, condicao] = receita(origem);
    const QVariantMap todos = bindsLinha(l, empresaContas);
    QVariantMap binds{{QStringLiteral("CHAVE"), chave}, {QStringLiteral("TITULO"), l.titulo}};
    // Just the account binds are taken over, because the statement has no parameters for the
    // amounts, kind and day that bindsLinha also returns.
    for (const char *c : {"CA1", "CA2", "CD1", "CD2"})
        binds.insert(QString::fromLatin1(c), todos.value(QString::fromLatin1(c)));
    UnidadeTrabalho unidade(DataModule_Library->Database1, QStringLiteral("CONTAS_RECEBIMENTO"));
    consulta(QStringLiteral("UPDATE %1 SET CONTA_ACRESCIMO1 = NVL(:CA1, 0), CONTA_ACRESCIMO2 = NVL(:CA2, 0), CONTA_DESCONTO1 = NVL(:CD1, 0), "
                            "CONTA_DESCONTO2 = NVL(:CD2, 0) WHERE %2")
                 .arg(tabela, condicao),
             binds)
        ->ExecSQL();
    unidade.confirma();
}

static LinhaTrabalho leLinha(const QString &tabela, const QString &condicao, const QVariantMap &binds, const QVariant &titulo)
{
    // The account joins are LEFT so that a row with a Null or 0 account code is still returned,
    // with a Null number. The replace turns "A = :CHAVE AND B = :TITULO" into "W.A = :CHAVE AND
    // W.B = :TITULO"; without the alias SEQUENCIAL_TITULO_RECEBER would be ambiguous, as W and T
    // both have it.
    auto q = consulta(QStringLiteral("SELECT W.*, E.CODIGO_ESPECIE, T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR, "
                                     "NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO, "
                                     "CA1.CONTA CONTA_CA1, CA2.CONTA CONTA_CA2, CD1.CONTA CONTA_CD1, CD2.CONTA CONTA_CD2 "
                                     "FROM %1 W "
                                     "JOIN NOVRA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = W.SEQUENCIAL_TITULO_RECEBER "
                                     "LEFT JOIN NOVRA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO "
                                     "LEFT JOIN NOVRA_FIS.CONTA_CONTABIL CA1 ON CA1.CODIGO_CONTA_CONTABIL = W.CONTA_ACRESCIMO1 "
                                     "LEFT JOIN NOVRA_FIS.CONTA_CONTABIL CA2 ON CA2.CODIGO_CONTA_CONTABIL = W.CONTA_ACRESCIMO2 "
                                     "LEFT JOIN NOVRA_FIS.CONTA_CONTABIL CD1 ON CD1.CODIGO_CONTA_CONTABIL = W.CONTA_DESCONTO1 "
                                     "LEFT JOIN NOVRA_FIS.CONTA_CONTABIL CD2 ON CD2.CODIGO_CONTA_CONTABIL = W.CONTA_DESCONTO2 "
                                     "WHERE W.%2")
                          .arg(tabela, QString(condicao).replace(QStringLiteral(" AND "), QStringLiteral(" AND W."))),
                      binds);
    q->Open();
    LinhaTrabalho r;
    // Set before the empty check, so a title without a row comes back with its key and nothing
    // else filled in.
    r.linha.titulo = titulo;
    if (q->IsEmpty())
        return r;
    auto v = [&](const char *c) { return q->FieldByName(QString::fromLatin1(c)); };
    r.linha.tipoBaixa = v("CODIGO_TIPO_BAIXA")->AsInteger();
    r.linha.bruto = v("VALOR_BRUTO")->AsFloat();
    r.linha.liquido = v("VALOR_LIQUIDO")->AsFloat();
    r.linha.acrescimo1 = v("ACRESCIMO1")->AsFloat();
    r.linha.acrescimo2 = v("ACRESCIMO2")->AsFloat();
    r.linha.desconto1 = v("DESCONTO1")->AsFloat();
    r.linha.desconto2 = v("DESCONTO2")->AsFloat();
    // The numbers come from the joined accounts, not from the codes in W, because bindsLinha
    // expects numbers when the row is written back.
    r.linha.contaCa1 = v("CONTA_CA1")->Value();
    r.linha.contaCa2 = v("CONTA_CA2")->Value();
    r.linha.contaCd1 = v("CONTA_CD1")->Value();
    r.linha.contaCd2 = v("CONTA_CD2")->Value();
    // A Null day leaves the date invalid instead of converting an empty field; the due date below
    // is treated alike.
    if (!v("DATA")->IsNull())
        r.linha.data = v("DATA")->AsDateTime().date();
    // Looked up with FindField because not every table read here need have a remark column; where
    // it is absent the remark stays empty.
    if (TField *obs = q->FindField(QStringLiteral("OBSERVACAO")))
        r.observacao = obs->AsString();
    r.especie = v("CODIGO_ESPECIE")->AsString();
    r.numero = v("NUMERO_TITULO")->AsString();
    if (!v("DATA_VENCIMENTO")->IsNull())
        r.vencimento = v("DATA_VENCIMENTO")->AsDateTime().date();
    r.valor = v("VALOR")->AsFloat();
    r.valorAberto = v("VALOR_ABERTO")->AsFloat();
    return r;
}

// Writes an edited row back over the work row of its title, remark included. The caller balances
// the amounts and checks the accounts first, as neither atualizaValor nor faltaConta is called
// here. A title with no work row changes nothing and raises no error.
void alteraLinhaTrabalho(const LinhaTrabalho &t, const QVariant &empresaContas)
{
    UnidadeTrabalho unidade(DataModule_Library->Database1, QStringLiteral("LINHA_RECEBIMENTO"));
    QVariantMap binds = bindsLinha(t.linha, empresaContas);
    binds.insert(QStringLiteral("OBS"), t.observacao);
    // The kind stays the posting's.
    binds.remove(QStringLiteral("TIPO"));
    consulta(QStringLiteral("UPDATE NOVRA_FIN.WORK_RECEBIMENTO SET VALOR_BRUTO = :BRUTO, VALOR_LIQUIDO = :LIQUIDO, ACRESCIMO1 = :A1, "
                            "ACRESCIMO2 = :A2, DESCONTO1 = :D1, DESCONTO2 = :D2, CONTA_ACRESCIMO1 = :CA1, CONTA_ACRESCIMO2 = :CA2, "
                            "CONTA_DESCONTO1 = :CD1, CONTA_DESCONTO2 = :CD2, DATA = TRUNC(:DATA), OBSERVACAO = :OBS "
                            "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"),
             binds)
        ->ExecSQL();
    unidade.confirma();
}

// Searches the accounts of the company itself and of the companies FILIAL places under it. MIN
// makes the query return one row in every case: Null when the number is unknown, and the
// alphabetically first description when several companies use the same number. A blank number is
// answered without a query.
QString descricaoConta(const QString &numero, const QVariant &empresa)
{
    if (numero.trimmed().isEmpty())
        return QString();
    auto q = consulta(QStringLiteral("SELECT MIN(DESCRICAO) FROM NOVRA_FIS.CONTA_CONTABIL WHERE CONTA = :CONTA "
                                     "AND (CODIGO_EMPRESA = :EMPRESA OR CODIGO_EMPRESA IN "
                                     "(SELECT F.CODIGO_EMPRESA FROM NOVRA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))"),
                      {{QStringLiteral("CONTA"), numero.trimmed()}, {QStringLiteral("EMPRESA"), empresa}});
    q->Open();
    return q->Fields(0)->AsString();
}

// Reads which accounts and amounts of a row the company lets the clerk change. A flag grants the
// permission only when it is exactly 1; Null or another value does not. A company without a
// parameter row gets the struct's defaults.
PermissoesLinha permissoesLinha(const QVariant &empresa)
{
    auto q = consulta(QStringLiteral("SELECT * FROM NOVRA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"), {{QStringLiteral("EMPRESA"), empresa}});
    q->Open();
    PermissoesLinha p;
    if (q->IsEmpty())
        return p;
    auto um = [&](const char *c) {
        TField *f = q->FieldByName(QString::fromLatin1(c));
        return !f->IsNull() && f->AsFloat() == 1;
    };
    p.contaAcrescimo1 = um("REC_ACRESCIMO1_PERMITE_CONTA");
    p.contaAcrescimo2 = um("REC_ACRESCIMO2_PERMITE_CONTA");
    p.valorAcrescimo1 = um("REC_ACRESCIMO1_PERMITE_VALOR");
    p.valorAcrescimo2 = um("REC_ACRESCIMO2_PERMITE_VALOR");
    p.contaDesconto1 = um("REC_DESCONTO1_PERMITE_CONTA");
    p.contaDesconto2 = um("REC_DESCONTO2_PERMITE_CONTA");
    p.valorDesconto1 = um("REC_DESCONTO1_PERMITE_VALOR");
    p.valorDesconto2 = um("REC_DESCONTO2_PERMITE_VALOR");
    return p;
}

// Turns a typed account number into the key of an active current account that the kind of
// settlement may use. Null means that no account passes all the conditions; if several share the
// number, the lowest key is taken.
QVariant contaDeposito(const QString &numero, const QVariant &tipoBaixa, const QVariant &local)
{
    // With the setting off, :DA_EMPRESA is 0 and makes the whole company condition true, so
    // accounts of any company are accepted.
    const bool daEmpresa = ValorConfiguracao(QStringLiteral("utiliza_empresa_local")).toInt() == 1;
    auto q = consulta(QStringLiteral("SELECT MIN(C.SEQUENCIAL_CONTA_CORRENTE) FROM NOVRA_FIN.CONTA_CORRENTE C "
                                     "JOIN NOVRA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA "
                                     "JOIN NOVRA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO "
                                     "WHERE C.NUMERO_CONTA = :NUMERO AND C.ATIVA = 'S' "
                                     "AND novra_fin.pkg_tipo_baixa.permissao_conta_corrente(:TIPO, C.SEQUENCIAL_CONTA_CORRENTE) = 1 "
                                     "AND (:DA_EMPRESA = 0 OR C.CODIGO_EMPRESA = :LOCAL OR C.CODIGO_EMPRESA IN "
                                     "(SELECT F.CODIGO_EMPRESA FROM NOVRA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :LOCAL))"),
                      {{QStringLiteral("NUMERO"), numero.trimmed()},
                       {QStringLiteral("TIPO"), tipoBaixa},
                       {QStringLiteral("LOCAL"), local},
                       {QStringLiteral("DA_EMPRESA"), daEmpresa ? 1 : 0}});
    q->Open();
    return q->Fields(0)->Value();
}

// The same company restriction as in contaDeposito, as text to append to another query. That query
// must already have a WHERE condition and must call the account table C. For company 3 both places
// read "= 3"; a Null company is written as 0. With the setting off the text is empty and nothing
// is restricted.
QString condicaoContaEmpresaLocal(const QVariant &local)
{
    if (ValorConfiguracao(QStringLiteral("utiliza_empresa_local")).toInt() != 1)
        return QString();
    // A company code, written as a number.
    const QString empresa = QString::number(local.toDouble(), 'f', 0);
    return QStringLiteral(" AND (C.CODIGO_EMPRESA = %1 OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM NOVRA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = %1))")
        .arg(empresa);
}

QString mensagemContaInvalida() { return QStringLiteral("Número de Conta Corrente Inválido !"); }

// Looks for a movement with the same account, document and species, whatever its date. The check
// applies only under the setting that also makes movimentoSequencial draw a key; otherwise
// repeated documents are accepted without a query.
bool documentoRepetido(const QVariant &conta, const QString &documento, const QString &especie)
{
    if (ValorConfiguracao(QStringLiteral("gera_doc_sequencial_bancario")).toInt() != 1)
        return false;
    auto q = consulta(QStringLiteral("SELECT COUNT(*) FROM novra_fin.movimento_bancario WHERE sequencial_conta_corrente = :CONTA "
                                     "AND documento = :DOCUMENTO AND codigo_especie_movimento = :ESPECIE"),
                      {{QStringLiteral("CONTA"), conta}, {QStringLiteral("DOCUMENTO"), documento.trimmed()}, {QStringLiteral("ESPECIE"), especie.trimmed()}});
    q->Open();
    return q->Fields(0)->AsInteger() > 0;
}

QString mensagemDocumentoRepetido() { return QStringLiteral("ATENÇÃO: Já existe este nº de documento para esta espécie e conta bancária !"); }

// Draws the movement's key before the deposit is stored. Each call uses up a sequence value, so
// the result should be kept and passed on in the deposit's movimento; on Null, gravaDeposito draws
// the key itself from the same sequence.
QVariant movimentoSequencial()
{
    if (ValorConfiguracao(QStringLiteral("gera_doc_sequencial_bancario")).toInt() != 1)
        return QVariant();
    return ProximoSequencial(QStringLiteral("novra_fin.sq_movimento_bancario"));
}

// Requires account, species, a valid date and a history code that is not blank. The document is
// not required. gravaDeposito does not repeat these checks, so the caller makes them first.
QString faltaDados(const Deposito &d)
{
    if (d.conta.isNull() || d.especie.trimmed().isEmpty() || !d.data.isValid() || d.historico.isNull() || d.historico.toString().trimmed().isEmpty())
        return QStringLiteral("Falta Dados !");
    return QString();
}

// Posts the work rows as one bank movement and returns its key. The movement is inserted first,
// then the work rows receive its key and day, and last they are copied to the receipts. Its value
// is summed from the same rows that are copied: nets of 100.00 and 52.50 give a movement of
// 152.50. An empty work table would give a movement of 0 without receipts.
QVariant gravaDeposito(const Deposito &d)
{
    UnidadeTrabalho unidade(DataModule_Library->Database1, QStringLiteral("DEPOSITO"));
    // A key drawn earlier by movimentoSequencial is used as it is, so that the number already
    // handed out is the one stored.
    const QVariant movimento = d.movimento.isNull() ? QVariant(ProximoSequencial(QStringLiteral("novra_fin.sq_movimento_bancario"))) : d.movimento;
    const QDateTime dia(d.data, QTime(0, 0));
    // The movement's company is that of the last title of the list, as the screen's insert hook
    // leaves it (the list may be sorted by any of its columns).
    consulta(QStringLiteral("INSERT INTO NOVRA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, "
                            "CODIGO_HISTORICO, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, ORIGEM, VALOR, CODIGO_EMPRESA) "
                            "SELECT :MOVIMENTO, :CONTA, TRUNC(:DATA), :HISTORICO, :ESPECIE, :DOCUMENTO, 'R', "
                            "(SELECT NVL(SUM(VALOR_LIQUIDO), 0) FROM NOVRA_FIN.WORK_RECEBIMENTO), "
                            "(SELECT MAX(T.CODIGO_EMPRESA) FROM NOVRA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = :ULTIMO) FROM DUAL"),
             {{QStringLiteral("MOVIMENTO"), movimento},
              {QStringLiteral("CONTA"), d.conta},
              {QStringLiteral("DATA"), dia},
              {QStringLiteral("HISTORICO"), d.historico.toInt()},
              {QStringLiteral("ESPECIE"), d.especie.trimmed()},
              {QStringLiteral("DOCUMENTO"), d.documento.trimmed()},
              {QStringLiteral("ULTIMO"), d.ultimoTitulo}})
        ->ExecSQL();
    // There is no WHERE because every work row belongs to this deposit. The deposit's day replaces
    // the day each row had, and it must be set before the rows are read below, since the receipts
    // take both key and day from there.
    consulta(QStringLiteral("UPDATE NOVRA_FIN.WORK_RECEBIMENTO SET SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO, DATA = TRUNC(:DATA)"),
             {{QStringLiteral("MOVIMENTO"), movimento}, {QStringLiteral("DATA"), dia}})
        ->ExecSQL();
    auto linhas = consulta(QStringLiteral("SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, "
                                          "VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO2, "
                                          "CONTA_DESCONTO1, CONTA_DESCONTO2 FROM NOVRA_FIN.WORK_RECEBIMENTO ORDER BY SEQUENCIAL_TITULO_RECEBER"));
    linhas->Open();
    // One statement serves all rows, with its parameters set anew for each.
    auto insere = NovaConsulta(QStringLiteral(
        "INSERT INTO NOVRA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, "
        "VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2) "
        "VALUES (:SEQUENCIAL_MOVIMENTO_BANCARIO, :SEQUENCIAL_TITULO_RECEBER, :CONTA_ACRESCIMO1, :CODIGO_TIPO_BAIXA, :VALOR_BRUTO, :VALOR_LIQUIDO, "
        ":ACRESCIMO1, :ACRESCIMO2, :DESCONTO1, :DESCONTO2, :DATA, :CONTA_ACRESCIMO2, :CONTA_DESCONTO1, :CONTA_DESCONTO2)"));
    for (linhas->First(); !linhas->Eof(); linhas->Next()) {
        // Parameters are matched to fields by name, so the order of the columns is free but the
        // names are not: a column added to the SELECT above also needs a parameter of that name in
        // the INSERT.
        for (int i = 0; i < linhas->FieldCount(); ++i)
            insere->ParamByName(linhas->Fields(i)->FieldName())->SetValue(linhas->Fields(i)->Value());
        insere->ExecSQL();
    }
    // Confirmed only after the last receipt, so that movement, work rows and receipts stand or
    // fall together.
    unidade.confirma();
    return movimento;
}

}  // namespace recebimento
