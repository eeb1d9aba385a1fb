/*
 * Builds, checks and stores the new titles that a client's open titles are converted into, then
 * records the conversion. A title starts in memory from novoTituloDestino, is changed by its
 * editor, passes empenhoRecusado and is stored by gravaTituloDestino, so it is already a row of
 * TITULO_RECEBER before any conversion exists. gravaConversao comes last and ties the new keys to
 * the origins, which it reads from WORK_RECEBIMENTO, the same table that totalOrigem sums. The
 * writing functions open a UnidadeTrabalho of their own and confirm it after their last statement,
 * so an exception on the way skips the confirmation.
 */
#include "finance/receipts/U_Recebimento_Titulo_Conversao.h"

#include "finance/receipts/U_Recebimento_Titulo_Baixa.h"
#include "finance/receivables/EmpenhoReceita.h"

#include "db/Database.h"
#include "db/Query.h"
#include "framework/UnidadeTrabalho.h"
#include "module/DataModule_Library.h"
#include "module/U_NOVRA.h"

#include <QDateTime>

namespace recebimento {

namespace {
// An invalid date becomes a null bind and is stored as NULL; a valid one goes out at midnight.
// This mirrors the reading side, where a NULL column comes back as an invalid QDate.
QVariant dia(const QDate &d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(); }
// Blank text is stored as NULL, other text without its outer spaces: " 12 " is written as "12".
QVariant texto(const QString &t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed()); }
}  // namespace

// A SUM without GROUP BY returns one row even over an empty table, so Fields(0) can be read
// without testing for rows first.
double totalOrigem()
{
    auto q = consulta(QStringLiteral("SELECT /*PRG# 8003*/ SUM(VALOR_BRUTO) VALOR FROM NOVRA_FIN.WORK_RECEBIMENTO"));
    q->Open();
    return q->Fields(0)->AsFloat();
}

// Differences under half a cent count as nothing, which absorbs the residue of adding doubles.
// Origins of 300.00 against 120.00 already placed propose 180.00; against 299.996 the remaining
// 0.004 gives 0, and against 350.00 the negative difference also gives 0.
double valorNovoTitulo(double origem, double destinos)
{
    const double v = origem - destinos;
    return v > 0.0049 ? v : 0;
}

// Nothing is written here: the title lives only in the returned struct until gravaTituloDestino
// inserts it. The due dates stay invalid, and the editor then shows its own default for them. When
// the origin is not found, the codes copied from it stay null.
TituloDestino novoTituloDestino(const QVariant &origem, const QDate &emissao, double valor)
{
    TituloDestino t;
    t.chave = ProximoSequencial(QStringLiteral("novra_fin.sq_titulo_receber"));
    // Format 'f' with no decimals keeps a large key readable as a number: 1234567 becomes
    // "1234567", while the default format of QString::number would give "1.23457e+06".
    t.numero = QString::number(t.chave.toDouble(), 'f', 0);
    auto q = consulta(QStringLiteral("SELECT CODIGO_EMPRESA, CODIGO_INDICE, CODIGO_CLIENTE, CODIGO_EMPENHO, CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA "
                                     "FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T"),
                      {{QStringLiteral("T"), origem}});
    q->Open();
    if (!q->IsEmpty()) {
        // One column feeds three fields: the title's company, its company of origin and its place
        // all start as the origin's CODIGO_EMPRESA, and can differ later.
        t.empresa = t.empresaOrigem = t.local = q->Fields(0)->Value();
        t.indice = q->Fields(1)->Value();
        t.cliente = q->Fields(2)->Value();
        t.empenho = q->Fields(3)->Value();
        t.representante = q->Fields(4)->Value();
        t.especieCobranca = q->Fields(5)->Value();
    }
    t.emissao = emissao;
    t.numeroBanco = QStringLiteral(".");
    // The species is filled in only when its code exists in the table. Without it the field stays
    // empty and the species subquery of gravaTituloDestino finds no row, which stores NULL.
    auto e = consulta(QStringLiteral("SELECT /*PRG# 8003*/ COUNT(*) FROM NOVRA_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = 'NPR'"));
    e->Open();
    if (e->Fields(0)->AsInteger() > 0)
        t.especie = QStringLiteral("NPR");
    t.valor = valor > 0 ? valor : 0;
    return t;
}

// Loads a stored title for editing and for adding up the new titles. A key that is not found gives
// a default TituloDestino, with a null key and amount 0, so it adds nothing to a total. The LEFT
// JOIN keeps titles that have no species.
TituloDestino leTituloDestino(const QVariant &chave)
{
    auto q = consulta(QStringLiteral("SELECT T.*, E.CODIGO_ESPECIE FROM NOVRA_FIN.TITULO_RECEBER T "
                                     "LEFT JOIN NOVRA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO "
                                     "WHERE T.SEQUENCIAL_TITULO_RECEBER = :T"),
                      {{QStringLiteral("T"), chave}});
    q->Open();
    TituloDestino t;
    if (q->IsEmpty())
        return t;
    auto f = [&](const char *n) { return q->FieldByName(QString::fromLatin1(n)); };
    // A NULL date turns into an invalid QDate, which dia writes back as NULL, so a date that was
    // never set survives a load and a save.
    auto data = [&](const char *n) { return f(n)->IsNull() ? QDate() : f(n)->AsDateTime().date(); };
    t.chave = f("SEQUENCIAL_TITULO_RECEBER")->Value();
    t.numero = f("NUMERO_TITULO")->AsString();
    t.especie = f("CODIGO_ESPECIE")->AsString();
    t.numeroBanco = f("NUMERO_TITULO_BANCO")->AsString();
    t.observacao = f("OBSERVACAO")->AsString();
    t.cliente = f("CODIGO_CLIENTE")->Value();
    t.empenho = f("CODIGO_EMPENHO")->Value();
    t.representante = f("CODIGO_REPRESENTANTE")->Value();
    t.empresa = f("CODIGO_EMPRESA")->Value();
    t.empresaOrigem = f("CODIGO_EMPRESA_ORIGEM")->Value();
    t.local = f("CODIGO_EMPRESA_LOCAL")->Value();
    t.indice = f("CODIGO_INDICE")->Value();
    t.especieCobranca = f("ID_ESPECIE_COBRANCA")->Value();
    t.banco = f("CODIGO_BANCO")->Value();
    t.emissao = data("DATA_EMISSAO");
    t.vencimentoOriginal = data("DATA_VENCIMENTO_ORIGINAL");
    t.vencimento = data("DATA_VENCIMENTO");
    t.dataDesconto = data("DATA_DESCONTO");
    t.valor = f("VALOR")->AsFloat();
    t.multa = f("MULTA")->AsFloat();
    t.mora = f("MORA_DIARIA")->AsFloat();
    t.desconto = f("DESCONTO")->AsFloat();
    t.abatimento = f("ABATIMENTO")->AsFloat();
    t.despesas = f("DESPESAS")->AsFloat();
    return t;
}

// Two tests in a fixed order. The group of the commitment is checked in both configurations, with
// a message worded for the active one. The check against the company applies only when
// plano_contas_unificado is not 0, so without it a commitment of an accepted group passes whatever
// the company is.
QString empenhoRecusado(const QVariant &empenho, const QVariant &empresa)
{
    const bool unificado = ValorConfiguracao(QStringLiteral("plano_contas_unificado")).toInt() != 0;
    if (!EmpenhoDeReceita(empenho))
        return unificado ? QStringLiteral("A conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não Operacionais' !")
                         : QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !");
    if (!unificado)
        return QString();
    if (!EmpenhoContaValida(empenho, empresa))
        return MensagemContaContabilInvalida();
    return QString();
}

// Both statements use the same set of binds, the whole of map b. A new column therefore needs a
// field in TituloDestino, a bind here, a place in the INSERT and in the UPDATE, and a read in
// leTituloDestino; otherwise editing a stored title would lose it.
void gravaTituloDestino(const TituloDestino &t, bool novo)
{
    UnidadeTrabalho unidade(DataModule_Library->Database1, QStringLiteral("TITULO_DESTINO"));
    const QVariantMap b{{QStringLiteral("CHAVE"), t.chave},
                        {QStringLiteral("EMPENHO"), t.empenho},
                        {QStringLiteral("CLIENTE"), t.cliente},
                        {QStringLiteral("EMISSAO"), dia(t.emissao)},
                        {QStringLiteral("VENC_ORIGINAL"), dia(t.vencimentoOriginal)},
                        {QStringLiteral("VENCIMENTO"), dia(t.vencimento)},
                        {QStringLiteral("VALOR"), t.valor},
                        {QStringLiteral("NUMERO"), t.numero.trimmed()},
                        {QStringLiteral("MULTA"), t.multa},
                        {QStringLiteral("MORA"), t.mora},
                        {QStringLiteral("DESCONTO"), t.desconto},
                        {QStringLiteral("DATA_DESCONTO"), dia(t.dataDesconto)},
                        {QStringLiteral("ESPECIE"), t.especie.trimmed()},
                        {QStringLiteral("REPRESENTANTE"), t.representante},
                        {QStringLiteral("EMPRESA"), t.empresa},
                        {QStringLiteral("EMPRESA_ORIGEM"), t.empresaOrigem},
                        {QStringLiteral("NUMERO_BANCO"), texto(t.numeroBanco)},
                        {QStringLiteral("ABATIMENTO"), t.abatimento},
                        {QStringLiteral("DESPESAS"), t.despesas},
                        {QStringLiteral("INDICE"), t.indice},
                        {QStringLiteral("BANCO"), t.banco},
                        {QStringLiteral("OBSERVACAO"), texto(t.observacao)},
                        {QStringLiteral("LOCAL"), t.local},
                        {QStringLiteral("COBRANCA"), t.especieCobranca}};
    // The title holds the species by key while the struct holds its code, so the code is resolved
    // inside the statement. MIN makes the subquery yield exactly one value: the lowest key when
    // several rows share the code, NULL when none has it.
    const QString especie = QStringLiteral("(SELECT MIN(E.SEQUENCIAL_ESPECIE_TITULO) FROM NOVRA_FIN.ESPECIE_TITULO E WHERE E.CODIGO_ESPECIE = :ESPECIE)");
    // ORIGEM 'D' is set on insertion only. The update leaves it and the client alone, and uses the
    // client together with the key to find the row.
    if (novo)
        consulta(QStringLiteral("INSERT /*PRG# 8003*/ INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPENHO, CODIGO_CLIENTE, DATA_EMISSAO, "
                                "DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, NUMERO_TITULO, MULTA, MORA_DIARIA, DESCONTO, DATA_DESCONTO, "
                                "SEQUENCIAL_ESPECIE_TITULO, ORIGEM, CODIGO_REPRESENTANTE, CODIGO_EMPRESA, NUMERO_TITULO_BANCO, ABATIMENTO, DESPESAS, "
                                "CODIGO_EMPRESA_ORIGEM, CODIGO_INDICE, CODIGO_BANCO, OBSERVACAO, CODIGO_EMPRESA_LOCAL, ID_ESPECIE_COBRANCA) "
                                "SELECT :CHAVE, :EMPENHO, :CLIENTE, TRUNC(:EMISSAO), TRUNC(:VENC_ORIGINAL), TRUNC(:VENCIMENTO), :VALOR, :NUMERO, :MULTA, "
                                ":MORA, :DESCONTO, TRUNC(:DATA_DESCONTO), %1, 'D', :REPRESENTANTE, :EMPRESA, :NUMERO_BANCO, :ABATIMENTO, :DESPESAS, "
                                ":EMPRESA_ORIGEM, :INDICE, :BANCO, :OBSERVACAO, :LOCAL, :COBRANCA FROM DUAL")
                     .arg(especie),
                 b)
            ->ExecSQL();
    else
        consulta(QStringLiteral("UPDATE /*PRG# 8003*/ NOVRA_FIN.TITULO_RECEBER SET CODIGO_EMPENHO = :EMPENHO, DATA_EMISSAO = TRUNC(:EMISSAO), "
                                "DATA_VENCIMENTO_ORIGINAL = TRUNC(:VENC_ORIGINAL), DATA_VENCIMENTO = TRUNC(:VENCIMENTO), VALOR = :VALOR, NUMERO_TITULO = :NUMERO, "
                                "MULTA = :MULTA, MORA_DIARIA = :MORA, DESCONTO = :DESCONTO, DATA_DESCONTO = TRUNC(:DATA_DESCONTO), "
                                "SEQUENCIAL_ESPECIE_TITULO = %1, CODIGO_REPRESENTANTE = :REPRESENTANTE, NUMERO_TITULO_BANCO = :NUMERO_BANCO, "
                                "ABATIMENTO = :ABATIMENTO, DESPESAS = :DESPESAS, CODIGO_INDICE = :INDICE, CODIGO_BANCO = :BANCO, OBSERVACAO = :OBSERVACAO, "
                                "CODIGO_EMPRESA = :EMPRESA, CODIGO_EMPRESA_ORIGEM = :EMPRESA_ORIGEM, CODIGO_EMPRESA_LOCAL = :LOCAL, "
                                "ID_ESPECIE_COBRANCA = :COBRANCA WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE AND CODIGO_CLIENTE = :CLIENTE")
                     .arg(especie),
                 b)
            ->ExecSQL();
    unidade.confirma();
}

// Removes only the row. A caller that keeps the key in a list must take it out there too, or
// gravaConversao would still write an item for it.
void excluiTituloDestino(const QVariant &chave)
{
    UnidadeTrabalho unidade(DataModule_Library->Database1, QStringLiteral("EXCLUI_TITULO_DESTINO"));
    consulta(QStringLiteral("DELETE /*PRG# 8003*/ FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE"), {{QStringLiteral("CHAVE"), chave}})
        ->ExecSQL();
    unidade.confirma();
}

QString mensagemTotaisConversao()
{
    return QStringLiteral("Valores do(s) Recebimento(s) e do(s) Títulos(s) não podem ser diferentes !\rProcessamento Cancelado.");
}

// Does not compare the totals of both sides: the caller must have done that before. The conversion
// row is inserted first because every item carries its key. Returns that key.
QVariant gravaConversao(const QList<QVariant> &destinos, const QDate &data, const QVariant &cliente)
{
    UnidadeTrabalho unidade(DataModule_Library->Database1, QStringLiteral("CONVERSAO"));
    const QVariant conversao = ProximoSequencial(QStringLiteral("novra_fin.sq_conversao_titulo_receber"));
    consulta(QStringLiteral("INSERT /*PRG# 8003*/ INTO NOVRA_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, DATA, CODIGO_CLIENTE) "
                            "VALUES (:CONVERSAO, TRUNC(:DATA), :CLIENTE)"),
             {{QStringLiteral("CONVERSAO"), conversao}, {QStringLiteral("DATA"), dia(data)}, {QStringLiteral("CLIENTE"), cliente}})
        ->ExecSQL();
    // The origin keys are read to the end into a list before the first item is inserted, so the
    // inserts do not run in the middle of this cursor.
    auto origens = consulta(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER FROM NOVRA_FIN.WORK_RECEBIMENTO ORDER BY SEQUENCIAL_TITULO_RECEBER"));
    origens->Open();
    QList<QVariant> lista;
    for (origens->First(); !origens->Eof(); origens->Next())
        lista << origens->Fields(0)->Value();
    // A column name cannot be a bind, so it is put into the text; only the two literals below
    // reach it. An item fills either the origin or the new title column, with its own key from the
    // sequence. Two origins converted into three new titles give five items, the origins first.
    auto item = [&](const char *coluna, const QVariant &titulo) {
        consulta(QStringLiteral("INSERT /*PRG# 8003*/ INTO NOVRA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, %1) "
                                "VALUES (:ITEM, :CONVERSAO, :TITULO)")
                     .arg(QLatin1String(coluna)),
                 {{QStringLiteral("ITEM"), ProximoSequencial(QStringLiteral("novra_fin.sq_item_conversao_receber"))},
                  {QStringLiteral("CONVERSAO"), conversao},
                  {QStringLiteral("TITULO"), titulo}})
            ->ExecSQL();
    };
    for (const QVariant &o : lista)
        item("SEQUENCIAL_TITULO_ORIGEM", o);
    for (const QVariant &d : destinos)
        item("SEQUENCIAL_TITULO_DESTINO", d);
    unidade.confirma();
    return conversao;
}

}  // namespace recebimento
