/*
 * Exports the orders of one romaneio to the Safe Trace service. EnviaRomaneioSafeTrace reads the
 * company's parameters and takes the orders one at a time: boxes and animals are gathered from the
 * database into plain structs, written as XML into two tables if asked, and the stored XML of the
 * order is then posted. Sending reads that text back over a private connection, so a document has
 * to be committed before it can go out. The first failure ends the run, marks the romaneio's row
 * and queues a warning e-mail.
 */
#include "transport/traceability/WSIntegracaoSafeTrace.h"

#include "transport/monitoring/U_IntegracaoMonitoramento.h"
#include "transport/traceability/DLLSafeTrace.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "framework/U_Conexao.h"
#include "module/DataModule_Library.h"
#include "module/U_NOVRA.h"
#include "sys/FormatSettings.h"
#include "vcl/Dialogs.h"

#include <QRegularExpression>
#include <QXmlStreamWriter>

#include <functional>
#include <memory>
#include <vector>

namespace WSIntegracaoSafeTrace {

void AdicionaLinhaLog(TRichEdit *Edit, const QString &Texto, const QColor &Cor) { U_IntegracaoMonitoramento::AdicionaLinhaLog(Edit, Texto, Cor); }

}  // namespace WSIntegracaoSafeTrace

namespace {

// ---- The report objects ------------------------------------------------------------------------

struct caixa {
    // Tells boxes from entries in the document: lerEntrada gives its entries the code 1.
    qint64 codigoArquivo = 2;
    QString numeroPedido, nomeProduto, pesoLiquidoProduto, idCaixa, dataDesossa;
    // Held as a number, so a code that is not whole already fails in inteiro while the order is
    // being built.
    qint64 codigoProduto = 0;
    // Filled with the slaughter date by origemDaCaixa and written as a child element inside
    // loteDesossa.
    QString inter;  // loteDesossa
    QString sifFrigorifico, numeroNota, palete;
    qint64 cnpjDestino = 0;
};

// One animal's part in a batch, as pairs of element name and value. A name that begins with '#' is
// for use in this code only, and escrevePedido leaves it out.
struct entrada {
    // In the order they are written; the 64-bit ones are numbers.
    QList<QPair<QString, QVariant>> membros;
};

// entradas stays empty when no box names a batch or no animal is found; the document then has an
// entradas element without content, and tipoProteina is empty too.
struct pedido {
    QString tipoProteina, numeroPedido, emailRetorno, sifFrigorifico;
    QString siglaWebService = QStringLiteral("SAFETRACE");
    std::vector<entrada> entradas;
    std::vector<caixa> caixas;
};

// montaRomaneio puts at most one order in here, and none when the order is not selected. The
// document functions accept a list of any length.
struct romaneio {
    std::vector<pedido> pedidos;
};

// ---- Formats made by the database in the original export ----------------------------------------

// Dates of computed or united columns come as day numbers.
QDateTime comoData(const QVariant &v)
{
    // QVariant cannot turn a number into a date by itself (toDateTime would give an invalid one),
    // so the numeric types go through the day conversion first.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return sys::daysToDateTime(v.toDouble());
    return v.toDateTime();
}

QString dataHoraUtc(const QVariant &v)
{
    // Null is tested first; otherwise the result would be the bare suffix " UTC" instead of an
    // empty text.
    return v.isNull() ? QString() : comoData(v).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" UTC");
}

// The day alone, used for the slaughter date of a box; null gives an empty text here too.
QString dataUtc(const QVariant &v) { return v.isNull() ? QString() : comoData(v).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" UTC"); }

// Three decimals after a point, a comma between thousands.
QString numeroSafeTrace(const QVariant &v)
{
    if (v.isNull())
        return QString();
    const double d = v.toDouble();
    // Half of the last decimal is added before the floor, so that the whole part rolls over
    // together with the rounded fraction. 1234.9996 gives floor(1235.0001) = 1235 and the fraction
    // "000"; a plain floor would pair 1234 with "000".
    QString inteiro = QString::number(std::floor(std::abs(d) + 0.0005), 'f', 0);
    const QString fracao = QString::number(std::abs(d), 'f', 3).section(QLatin1Char('.'), 1);
    // Commas go in from the right, so the positions still to come do not move: "1234567" gets one
    // at 4 and then one at 1, which makes "1,234,567". With three digits or fewer the loop does
    // not run.
    for (int i = int(inteiro.size()) - 3; i > 0; i -= 3)
        inteiro.insert(i, QLatin1Char(','));
    // Both parts were made from the absolute value, so the sign is put back here: -1234.5 gives
    // "-1,234.500".
    return (d < 0 ? QStringLiteral("-") : QString()) + inteiro + QLatin1Char('.') + fracao;
}

QString texto(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }
// For whole numbers such as keys. The fixed format matters: by default QString::number would write
// 12345678 as "1.23457e+07".
QString numero(const QVariant &v) { return v.isNull() ? QString() : QString::number(v.toDouble(), 'f', 0); }

// A whole number, or the generation fails (an empty text included).
qint64 inteiro(const QString &t, const QString &campo)
{
    bool ok = false;
    // Decimals, letters and values beyond 64 bits are refused as well, so "12.0" raises the same
    // message as an empty text. Blanks at either end are accepted.
    const qint64 v = t.trimmed().toLongLong(&ok);
    if (!ok)
        throw Exception(QStringLiteral("%1 inválido: '%2'").arg(campo, t));
    return v;
}

// Strips the punctuation from a document number: "12.345.678/0001-95" becomes "12345678000195".
// Null gives an empty text, which inteiro refuses, so a caller that allows a missing number has to
// test for it first.
QString digitos(const QVariant &v)
{
    QString t = texto(v);
    t.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    return t;
}

// ---- Selections -----------------------------------------------------------------------------------

std::unique_ptr<TQuery> abre(const QString &sql, const QList<QPair<QString, QVariant>> &binds)
{
    // The caller owns the opened query. Reading a value straight from the temporary, as in
    // abre(...)->Fields(0)->AsInteger(), works because the query lives to the end of that
    // statement; a field pointer must not be kept longer than that.
    auto q = NovaConsulta(sql);
    for (const auto &b : binds)
        q->ParamByName(b.first)->SetValue(b.second);
    q->Open();
    return q;
}

void executa(const QString &sql, const QList<QPair<QString, QVariant>> &binds)
{
    auto q = NovaConsulta(sql);
    for (const auto &b : binds)
        q->ParamByName(b.first)->SetValue(b.second);
    q->ExecSQL();
}

// The client takes part when some client of its head-office group is active in the service.
const char *const kGrupoAtivo =
    "EXISTS (SELECT 1 FROM NOVRA_FIN.CLIENTE CM WHERE NVL(CM.CGC_MATRIZ, CM.CGC) = NVL(C.CGC_MATRIZ, C.CGC)\n"
    "           AND NVL(CM.ATIVO_SAFE_TRACE, 0) = 1)";

// One text with two uses: the orders of a romaneio for the outer loop, or a single order for its
// heading. Callers read the columns by position, so their order must stay. The two placeholders
// are filled by one arg call, which does not scan the inserted text again.
QString sqlPedidos(bool umPedido)
{
    return QStringLiteral("SELECT /*PRG#18162*/ P.SEQUENCIAL_PEDIDO, PA.DESTINATARIO_SAFE_TRACE, E.SIF\n"
                          "  FROM NOVRA_VEN.PEDIDO P\n"
                          "  JOIN NOVRA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
                          "  JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
                          "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
                          " WHERE %1 AND NVL(PA.INTEGRA_SAFE_TRACE, 0) = 1 AND %2\n"
                          " ORDER BY P.SEQUENCIAL_PEDIDO")
        .arg(umPedido ? QStringLiteral("P.SEQUENCIAL_PEDIDO = :PEDIDO") : QStringLiteral("P.SEQUENCIAL_ROMANEIO = :ROMANEIO"),
             QString::fromLatin1(kGrupoAtivo));
}

// An allocation names its box by the box's number as text (ID_LOTE).
QString sqlCaixas()
{
    // The inner join to NOTA_SAIDA repeats a box for each outgoing invoice of the order, and an
    // order without an invoice gives no boxes at all. The EAN subselect is grouped to one row per
    // product and company, so it cannot multiply boxes; where it has no row, the product's own
    // barcode is taken. TO_NUMBER makes the statement fail on an ID_LOTE that is not numeric.
    return QStringLiteral(
               "SELECT /*PRG#18162*/ P.SEQUENCIAL_PEDIDO, NVL(EAN.CODIGO_EAN, PR.CODIGO_BARRA) CODIGO_PRODUTO, PR.DESCRICAO, IPL.PESO,\n"
               "       LE.NUMERO_CAIXA, LE.DATA_PRODUCAO, LE.DATA_ABATE, LE.CODIGO_SIF, NS.NOTA_SAIDA, LE.ID_PALLET_EXPEDICAO, C.CGC,\n"
               "       LE.ID_TABELA_PCP, LE.ID_LOTE_ENTRADA, LE.ID_ITEM_RECEPCAO_PRODUTO\n"
               "  FROM NOVRA_VEN.PEDIDO P\n"
               "  JOIN NOVRA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
               "  JOIN NOVRA_VEN.ITEM_PEDIDO_LOTE IPL ON IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO\n"
               "  JOIN NOVRA_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = TO_NUMBER(IPL.ID_LOTE)\n"
               "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
               "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
               "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
               "  LEFT JOIN (SELECT SEQUENCIAL_PRODUTO, CODIGO_EMPRESA, MAX(CODIGO_EAN) CODIGO_EAN FROM NOVRA_VEN.PRODUTO_EAN\n"
               "              WHERE PADRAO = '13' GROUP BY SEQUENCIAL_PRODUTO, CODIGO_EMPRESA) EAN\n"
               "         ON EAN.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO AND EAN.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
               " WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO AND %1\n"
               " ORDER BY IPL.ID_ITEM_PEDIDO_LOTE, NS.NOTA_SAIDA")
        .arg(QString::fromLatin1(kGrupoAtivo));
}

// The animals behind the batches: the slaughter side of every table marked {L} is read at the
// link (empty: the local tables). Batches go as binds :LOTE0, :LOTE1, ...
QString sqlEntradas(const QString &link, const QStringList &lotes, bool segundaDesossa)
{
    // The "@" belongs to the link: with a link named UNIDADE2 each {L} becomes "@UNIDADE2", and
    // without a link the mark just disappears.
    const QString l = link.isEmpty() ? QString() : QLatin1Char('@') + link;
    // LOTE0 and LOTE1 give ":LOTE0, :LOTE1". An empty list would leave a lone colon and an invalid
    // statement, so callers must pass at least one name.
    const QString in = QLatin1Char(':') + lotes.join(QStringLiteral(", :"));
    // Each value is a scalar subselect tied to the purchase order OC. MAX is needed because an
    // order can have several receipts: Oracle raises an error when a scalar subselect returns more
    // than one row, and a join in its place would multiply the animals.
    const QString subconsultas = QStringLiteral(
        "       (SELECT MAX(NFP.NUMERO_NOTA_FISCAL_PRODUTOR) FROM NOVRA_PEC.RECEBIMENTO_GADO{L} RG\n"
        "          JOIN NOVRA_PEC.NOTA_FISCAL_PRODUTOR{L} NFP ON NFP.ID_RECEBIMENTO_GADO = RG.ID_RECEBIMENTO_GADO\n"
        "         WHERE RG.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO) NF_PROPRIEDADE,\n"
        "       (SELECT MAX(G.NUMERO_GTA) FROM NOVRA_PEC.RECEBIMENTO_GADO{L} RG JOIN NOVRA_PEC.GTA{L} G ON G.ID_RECEBIMENTO_GADO = RG.ID_RECEBIMENTO_GADO\n"
        "         WHERE RG.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO) GTA,\n"
        "       (SELECT MAX(GE.DESCRICAO) FROM NOVRA_PEC.RECEBIMENTO_GADO{L} RG\n"
        "          JOIN NOVRA_PEC.ITEM_RECEBIMENTO_GADO{L} IRG ON IRG.ID_RECEBIMENTO_GADO = RG.ID_RECEBIMENTO_GADO\n"
        "          JOIN NOVRA_PEC.ESPECIE_GADO{L} EG ON EG.ID_ESPECIE_GADO = IRG.ID_ESPECIE_GADO\n"
        "          JOIN NOVRA_PEC.GRUPO_ESPECIE{L} GE ON GE.ID_GRUPO_ESPECIE = EG.ID_GRUPO_ESPECIE\n"
        "         WHERE RG.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO) GRUPO_ESPECIE,\n");
    // From the slaughter record to the farm, its owner and its city. The placeholders are where
    // the two variants differ: %1 is the column that names the owner, and %2 decides what happens
    // to a farm whose CEP or city is not found. With LEFT the row stays with null city columns;
    // with an empty text the joins are inner and the row drops out.
    const QString abate = QStringLiteral(
        "  JOIN NOVRA_PEC.REGISTRO_ABATE{L} RA ON RA.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE\n"
        "  JOIN NOVRA_PEC.CARCACA_PESAGEM{L} CP ON CP.ID_CARCACA_PESAGEM = RA.ID_CARCACA_PESAGEM\n"
        "  JOIN NOVRA_PEC.QUALIDADE_CARCACA{L} QC ON QC.ID_QUALIDADE_CARCACA = RA.ID_QUALIDADE_CARCACA\n"
        "  JOIN NOVRA_PEC.LOTE_ABATE{L} LA ON LA.ID_LOTE_ABATE = RA.ID_LOTE_ABATE\n"
        "  JOIN NOVRA_PEC.ORDEM_COMPRA_GADO{L} OC ON OC.ID_ORDEM_COMPRA_GADO = LA.ID_ORDEM_COMPRA_GADO\n"
        "  JOIN NOVRA_PEC.PROPRIEDADE_RURAL{L} PRP ON PRP.ID_PROPRIEDADE_RURAL = OC.ID_PROPRIEDADE_RURAL\n"
        "  JOIN NOVRA_VEN.ENTIDADE{L} EN ON EN.ID_ENTIDADE = %1\n"
        "  %2 JOIN NOVRA_FIN.CEP{L} CE ON CE.CEP = PRP.CEP\n"
        "  %2 JOIN NOVRA_FIN.CIDADE{L} CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE\n"
        "  JOIN NOVRA_FIS.EMPRESA{L} EF ON EF.CODIGO_EMPRESA = RA.CODIGO_EMPRESA\n");
    // The branches of the final UNION share these columns, so they line up and the ORDER BY in
    // montaRomaneio can go by position; adding or moving one here changes what positions 1, 11, 4
    // and 6 mean. %1 is the batch key and %2 the alias of the boning weighing. The carcass weight
    // depends on the side: BANDA 1 takes PESO1, any other value PESO2.
    const QString colunas = QStringLiteral(
        "SELECT /*PRG#18162*/ %1 NUMERO_PEDIDO, LA.DATA DATA_ABATE, LA.SEQUENCIA LOTE_ABATE, RA.SEQUENCIA_ABATE, RA.SEXO, Q.BANDA,\n"
        "       RA.NUMERO_DENTES, QC.DESCRICAO ACABAMENTO, CASE WHEN Q.BANDA = 1 THEN CP.PESO1 ELSE CP.PESO2 END PESO_CARCACA,\n"
        "       %2.DATA_MOVIMENTO DATA_DESOSSA, %2.ID_PESAGEM_DESOSSA LOTE_DESOSSA, FA.DESCRICAO NOME_QUARTO,\n"
        "       EF.SIF, EF.RAZAO_SOCIAL, EF.CGC, EF.UF, EF.CIDADE, PRP.DESCRICAO NOME_PROPRIEDADE,\n"
        "       CASE WHEN PRP.CNPJ_PROPRIEDADE IS NULL THEN EN.NOME ELSE PRP.DESCRICAO END RAZAO_PROPRIEDADE,\n"
        "       NVL(PRP.CNPJ_PROPRIEDADE, EN.CNPJ_CPF) CNPJ_PROPRIEDADE, CI.UF UF_PROPRIEDADE, PRP.NIRF, CI.DESCRICAO MUNICIPIO_PROPRIEDADE,\n"
        "       CI.LATITUDE, CI.LONGITUDE, PRP.NUMERO_CAR, PRP.ID_PROPRIEDADE_RURAL,\n");
    QString sql;
    if (!segundaDesossa) {
        // The direct path: batch, production orders, boning weighings, the entries weighed, and
        // the quarters that made those entries. The last arg applies to the last literal only, not
        // to the whole joined text, so the parts before it are not searched for placeholders
        // again.
        sql = colunas.arg(QStringLiteral("TP.ID_TABELA_PCP"), QStringLiteral("PD")) + subconsultas
              + QStringLiteral("       LEI.CODIGO_SIF SIF_DESOSSA\n"
                               "  FROM NOVRA_PCP.TABELA_PCP TP\n"
                               "  JOIN NOVRA_PCP.ORDEM_PRODUCAO OP ON OP.ID_TABELA_PCP = TP.ID_TABELA_PCP\n"
                               "  JOIN NOVRA_PCP.PESAGEM_DESOSSA PD ON PD.ID_ORDEM_PRODUCAO = OP.ID_ORDEM_PRODUCAO\n"
                               "  JOIN NOVRA_PCP.LOTE_ENTRADA LEI ON LEI.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA\n"
                               "  JOIN NOVRA_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = LEI.ID_LOTE_ENTRADA\n")
              + abate.arg(QStringLiteral("PRP.ID_ENTIDADE"), QStringLiteral("LEFT"))
              + QStringLiteral("  LEFT JOIN NOVRA_PCP.FAMILIA FA ON FA.ID_FAMILIA = TP.ID_FAMILIA\n"
                               " WHERE TP.ID_TABELA_PCP IN (%1)\n")
                    .arg(in);
    } else {
        // The batch's weighings without slaughter record boned an entry produced by an earlier
        // batch from slaughtered quarters: the animals are the earlier batch's.
        sql = colunas.arg(QStringLiteral("TP0.ID_TABELA_PCP"), QStringLiteral("PD0")) + subconsultas
              + QStringLiteral("       LEI.CODIGO_SIF SIF_DESOSSA\n"
                               "  FROM NOVRA_PCP.TABELA_PCP TP\n"
                               "  JOIN NOVRA_PCP.ORDEM_PRODUCAO OP ON OP.ID_TABELA_PCP = TP.ID_TABELA_PCP\n"
                               "  JOIN NOVRA_PCP.PESAGEM_DESOSSA PD ON PD.ID_ORDEM_PRODUCAO = OP.ID_ORDEM_PRODUCAO\n"
                               "  JOIN NOVRA_PCP.LOTE_ENTRADA LEI ON LEI.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA\n"
                               "  JOIN NOVRA_PCP.TABELA_PCP TP0 ON TP0.ID_TABELA_PCP = LEI.ID_TABELA_PCP\n"
                               "  JOIN NOVRA_PCP.ORDEM_PRODUCAO OP0 ON OP0.ID_TABELA_PCP = TP0.ID_TABELA_PCP\n"
                               "  JOIN NOVRA_PCP.PESAGEM_DESOSSA PD0 ON PD0.ID_ORDEM_PRODUCAO = OP0.ID_ORDEM_PRODUCAO\n"
                               "  JOIN NOVRA_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = PD0.ID_LOTE_ENTRADA\n")
              + abate.arg(QStringLiteral("OC.ID_ENTIDADE_PROPRIETARIO"), QString())
              + QStringLiteral("  LEFT JOIN NOVRA_PCP.FAMILIA FA ON FA.ID_FAMILIA = TP.ID_FAMILIA\n"
                               " WHERE TP.ID_TABELA_PCP IN (%1)\n"
                               "   AND NOT EXISTS (SELECT 1 FROM NOVRA_PCP.QUARTEIO QX WHERE QX.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA\n"
                               "                      AND QX.ID_REGISTRO_ABATE IS NOT NULL)\n")
                    .arg(in);
    }
    // Done once the pieces are joined, because the marks are spread over subconsultas and abate.
    // The NOVRA_PCP tables carry no mark and are read locally even when a link is given.
    sql.replace(QLatin1String("{L}"), l);
    return sql;
}

// Walks from the boned entries of the batches back to the item reception they came in with and the
// unit it came from. Units without a link are left out, so no row means that there is nothing to
// read remotely.
const char *const kLink =
    "SELECT /*PRG#18162*/ DISTINCT U.DBLINK FROM NOVRA.UNIDADE U\n"
    "  JOIN NOVRA_VEN.CONSISTENCIA_ITEM_RECEPCAO CIR ON CIR.CODIGO_EMPRESA_ORIGEM = U.CODIGO_EMPRESA\n"
    "  JOIN NOVRA_PCP.LOTE_ENTRADA LEI ON LEI.ID_ITEM_RECEPCAO_PRODUTO = CIR.ID_ITEM_RECEPCAO_PRODUTO\n"
    "  JOIN NOVRA_PCP.PESAGEM_DESOSSA PD ON PD.ID_LOTE_ENTRADA = LEI.ID_LOTE_ENTRADA\n"
    "  JOIN NOVRA_PCP.ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO\n"
    " WHERE OP.ID_TABELA_PCP IN (%1) AND U.DBLINK IS NOT NULL\n"
    " ORDER BY U.DBLINK";

// The link names a database; only a plain name goes into the statement's text.
QString linkDoPedido(const QStringList &binds, const QList<QPair<QString, QVariant>> &valores)
{
    // The placeholder receives bind names such as ":LOTE0, :LOTE1"; the batch numbers themselves
    // travel as bind values.
    auto q = abre(QString::fromLatin1(kLink).arg(QLatin1Char(':') + binds.join(QStringLiteral(", :"))), valores);
    if (q->IsEmpty())
        return QString();
    // When several units have a link, the first one in name order is used; the ORDER BY in kLink
    // keeps that choice the same from run to run.
    const QString link = q->Fields(0)->AsString().trimmed();
    // One letter and up to 29 further characters, 30 in all. Dots, quotes, blanks and a second "@"
    // are refused, because sqlEntradas pastes the name behind table names, where a bind variable
    // cannot stand.
    static const QRegularExpression plano(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,29}$"));
    if (!plano.match(link).hasMatch())
        throw Exception(QStringLiteral("Nome de DBLINK inválido na unidade: '%1'").arg(link.left(40)));
    return link;
}

void origemDaCaixa(TQuery *c, bool modoAbate, caixa &cx)
{
    // With slaughter records in this database the box row already carries the date and the SIF.
    // Otherwise both have to be looked up through the entry that the box came from.
    if (modoAbate) {
        cx.inter = dataUtc(c->FieldByName(QStringLiteral("DATA_ABATE"))->Value());
        cx.sifFrigorifico = texto(c->FieldByName(QStringLiteral("CODIGO_SIF"))->Value());
        return;
    }
    const QVariant entrada = c->FieldByName(QStringLiteral("ID_LOTE_ENTRADA"))->Value();
    // An entry without a received item is traced through the production order of its batch, any
    // other through the item that was received. In both cases the entry's own slaughter date, if
    // present, wins over the one found there.
    const bool semRecepcao = c->FieldByName(QStringLiteral("ID_ITEM_RECEPCAO_PRODUTO"))->IsNull();
    // A batch can have several production orders. Only the first row is read below, so the ORDER
    // BY settles that the order with the lowest key supplies the values.
    auto q = abre(semRecepcao ? QStringLiteral("SELECT NVL(LE.DATA_ABATE, OP.DATA_ABATE) DATA_ABATE, OP.CODIGO_SIF FROM NOVRA_PCP.LOTE_ENTRADA LE\n"
                                               "  JOIN NOVRA_PCP.ORDEM_PRODUCAO OP ON OP.ID_TABELA_PCP = LE.ID_TABELA_PCP\n"
                                               " WHERE LE.ID_LOTE_ENTRADA = :ENTRADA ORDER BY OP.ID_ORDEM_PRODUCAO")
                              : QStringLiteral("SELECT NVL(LE.DATA_ABATE, IRP.DATA_ABATE) DATA_ABATE, IRP.CODIGO_SIF FROM NOVRA_PCP.LOTE_ENTRADA LE\n"
                                               "  JOIN NOVRA_VEN.ITEM_RECEPCAO_PRODUTO IRP ON IRP.ID_ITEM_RECEPCAO_PRODUTO = LE.ID_ITEM_RECEPCAO_PRODUTO\n"
                                               " WHERE LE.ID_LOTE_ENTRADA = :ENTRADA"),
                  {{QStringLiteral("ENTRADA"), entrada}});
    // Finding nothing is not an error: both members stay empty and are written as empty elements.
    if (q->IsEmpty())
        return;
    cx.inter = dataUtc(q->Fields(0)->Value());
    cx.sifFrigorifico = texto(q->Fields(1)->Value());
}

entrada lerEntrada(TQuery *q)
{
    auto v = [&](const char *n) { return q->FieldByName(QString::fromLatin1(n))->Value(); };
    entrada e;
    // Reduced to digits beforehand because emptiness decides below: a missing CNPJ becomes 0 in an
    // entry, where inteiro alone would raise. The destination CNPJ of a box has no such way out in
    // montaRomaneio.
    const QString cnpjFrigorifico = digitos(v("CGC"));
    const QString cnpjPropriedade = digitos(v("CNPJ_PROPRIEDADE"));
    // The order of this list is the order of the elements in the document. NUMERO_PEDIDO is the
    // batch key ID_TABELA_PCP in this selection, not the number of the sales order. Null columns
    // become empty texts, except that a null tooth count becomes 0.
    e.membros = {
        {QStringLiteral("codigoArquivo"), qint64(1)},
        {QStringLiteral("numeroPedido"), numero(v("NUMERO_PEDIDO"))},
        {QStringLiteral("dataAbate"), dataHoraUtc(v("DATA_ABATE"))},
        {QStringLiteral("loteAbate"), numero(v("LOTE_ABATE"))},
        {QStringLiteral("sequencialAbateLote"), numero(v("SEQUENCIA_ABATE"))},
        {QStringLiteral("sexo"), texto(v("SEXO"))},
        {QStringLiteral("idBanda"), numero(v("BANDA"))},
        {QStringLiteral("qtdeDentes"), qint64(v("NUMERO_DENTES").toLongLong())},
        {QStringLiteral("acabamento"), texto(v("ACABAMENTO"))},
        {QStringLiteral("pesoCarcacaQuente"), numeroSafeTrace(v("PESO_CARCACA"))},
        {QStringLiteral("dataDesossa"), dataHoraUtc(v("DATA_DESOSSA"))},
        {QStringLiteral("loteDesossa"), numero(v("LOTE_DESOSSA"))},
        {QStringLiteral("nomeQuarto"), texto(v("NOME_QUARTO"))},
        {QStringLiteral("sifFrigorifico"), texto(v("SIF"))},
        {QStringLiteral("razaosocialFrigorifico"), texto(v("RAZAO_SOCIAL"))},
        {QStringLiteral("cnpjFrigorifico"), cnpjFrigorifico.isEmpty() ? qint64(0) : inteiro(cnpjFrigorifico, QStringLiteral("CNPJ"))},
        {QStringLiteral("ufFrigorifico"), texto(v("UF"))},
        {QStringLiteral("municipioFrigorifico"), texto(v("CIDADE"))},
        {QStringLiteral("nomePropriedade"), texto(v("NOME_PROPRIEDADE"))},
        {QStringLiteral("razaoSocialPropriedade"), texto(v("RAZAO_PROPRIEDADE"))},
        {QStringLiteral("cnpjPropriedade"), cnpjPropriedade.isEmpty() ? qint64(0) : inteiro(cnpjPropriedade, QStringLiteral("CNPJ"))},
        {QStringLiteral("ufPropriedade"), texto(v("UF_PROPRIEDADE"))},
        {QStringLiteral("nirfPropriedade"), texto(v("NIRF"))},
        {QStringLiteral("municipioPropriedade"), texto(v("MUNICIPIO_PROPRIEDADE"))},
        {QStringLiteral("latitudePropriedade"), texto(v("LATITUDE"))},
        {QStringLiteral("longitudePropriedade"), texto(v("LONGITUDE"))},
        {QStringLiteral("CAR"), texto(v("NUMERO_CAR"))},
        {QStringLiteral("codPropriedade"), numero(v("ID_PROPRIEDADE_RURAL"))},
        {QStringLiteral("nfPropriedade"), numero(v("NF_PROPRIEDADE"))},
        {QStringLiteral("GTA"), numero(v("GTA"))},
        {QStringLiteral("sifDesossa"), texto(v("SIF_DESOSSA"))},
    };
    // Kept aside for the order's protein type.
    e.membros.append({QStringLiteral("#grupo"), texto(v("GRUPO_ESPECIE"))});
    return e;
}

// Builds the data of one order without writing anything to the database. It raises when a product
// code or a CNPJ is not a whole number or when the link name is refused. An order that sqlPedidos
// does not select (company not integrated, no active client in the group) comes back as a romaneio
// without orders.
romaneio montaRomaneio(const QVariant &numeroPedido)
{
    romaneio r;
    // Any slaughter record at all switches the mode for every box, and it spares origemDaCaixa one
    // query per box.
    const bool modoAbate = abre(QStringLiteral("SELECT COUNT(*) FROM NOVRA_PEC.REGISTRO_ABATE"), {})->Fields(0)->AsInteger() > 0;
    auto cab = abre(sqlPedidos(true), {{QStringLiteral("PEDIDO"), numeroPedido}});
    if (cab->IsEmpty())
        return r;
    pedido p;
    p.numeroPedido = numero(cab->Fields(0)->Value());
    // The return address is DESTINATARIO_SAFE_TRACE, the same parameter that receives the failure
    // notices in enfileiraAviso.
    p.emailRetorno = texto(cab->Fields(1)->Value());
    p.sifFrigorifico = texto(cab->Fields(2)->Value());

    auto c = abre(sqlCaixas(), {{QStringLiteral("PEDIDO"), numeroPedido}});
    QList<QVariant> lotes;
    for (; !c->Eof(); c->Next()) {
        auto v = [&](const char *n) { return c->FieldByName(QString::fromLatin1(n))->Value(); };
        caixa cx;
        cx.numeroPedido = numero(v("SEQUENCIAL_PEDIDO")).left(10);
        // The text is cut to 13 characters before it is converted. A product with neither an EAN
        // nor a barcode arrives here empty and stops the order with "Código do produto inválido:
        // ''".
        cx.codigoProduto = inteiro(texto(v("CODIGO_PRODUTO")).left(13), QStringLiteral("Código do produto"));
        cx.nomeProduto = texto(v("DESCRICAO")).left(25);
        cx.pesoLiquidoProduto = numeroSafeTrace(v("PESO"));
        cx.idCaixa = texto(v("NUMERO_CAIXA")).left(15);
        cx.dataDesossa = dataHoraUtc(v("DATA_PRODUCAO"));
        origemDaCaixa(c.get(), modoAbate, cx);
        cx.numeroNota = numero(v("NOTA_SAIDA"));
        cx.palete = numero(v("ID_PALLET_EXPEDICAO"));
        // Required: a client without digits in its CNPJ stops the whole order.
        cx.cnpjDestino = inteiro(digitos(v("CGC")), QStringLiteral("CNPJ do destino"));
        p.caixas.push_back(cx);
        // A box without a batch is still reported; it just adds nothing to the search for animals.
        // Boxes of the same batch add its number again, which is harmless in an IN list.
        if (!v("ID_TABELA_PCP").isNull())
            lotes << v("ID_TABELA_PCP");
    }
    // Without a batch there would be no bind names and the statement would be invalid, so such an
    // order keeps its boxes and has no entries.
    if (!p.caixas.empty() && !lotes.isEmpty()) {
        QStringList binds;
        QList<QPair<QString, QVariant>> valores;
        // Names and values grow in step: the batches 10 and 12 give the names LOTE0 and LOTE1 with
        // the pairs (LOTE0, 10) and (LOTE1, 12). The same list then serves kLink and the branches
        // of the large statement, since they all use these names.
        for (int i = 0; i < lotes.size(); ++i) {
            binds << QStringLiteral("LOTE%1").arg(i);
            valores.append({binds.last(), lotes[i]});
        }
        const QString link = linkDoPedido(binds, valores);
        // Up to three branches: animals slaughtered locally, those at the linked unit if there is
        // a link, and those of a second boning, which are read locally. UNION also drops identical
        // rows, so an animal that two branches return with the same values appears once.
        QString sql = sqlEntradas(QString(), binds, false);
        if (!link.isEmpty())
            sql += QStringLiteral(" UNION\n") + sqlEntradas(link, binds, false);
        // The ORDER BY belongs to the whole UNION and has to follow the last branch. The positions
        // are batch, boning weighing, slaughter sequence and side.
        sql += QStringLiteral(" UNION\n") + sqlEntradas(QString(), binds, true) + QStringLiteral(" ORDER BY 1, 11, 4, 6");
        auto e = abre(sql, valores);
        for (; !e->Eof(); e->Next())
            p.entradas.push_back(lerEntrada(e.get()));
        // The type comes from the last entry in the sort order, out of the "#grupo" pair that
        // lerEntrada appends. last() relies on that pair staying at the end of membros.
        if (!p.entradas.empty())
            p.tipoProteina = p.entradas.back().membros.last().second.toString();
    }
    // Added even when no box was found, so the heading of the order is still written.
    r.pedidos.push_back(p);
    return r;
}

// ---- Documents ------------------------------------------------------------------------------------

void escreve(QXmlStreamWriter &w, const QString &nome, const QVariant &v)
{
    w.writeStartElement(nome);
    const QString t = v.typeId() == QMetaType::LongLong ? QString::number(v.toLongLong()) : v.toString();
    // The test keeps empty values in the short form: when nothing is written between start and
    // end, QXmlStreamWriter closes the element as "<palete/>", while writing an empty text would
    // give "<palete></palete>".
    if (!t.isEmpty())
        w.writeCharacters(t);
    w.writeEndElement();
}

void escrevePedido(QXmlStreamWriter &w, const pedido &p)
{
    // Writes one order as an element, for either document. The lists get their surrounding
    // elements even when they are empty. Each writeEndElement closes the innermost open element,
    // so every start here needs its matching end.
    w.writeStartElement(QStringLiteral("pedido"));
    escreve(w, QStringLiteral("tipoProteina"), p.tipoProteina);
    escreve(w, QStringLiteral("numeroPedido"), p.numeroPedido);
    escreve(w, QStringLiteral("emailRetorno"), p.emailRetorno);
    escreve(w, QStringLiteral("sifFrigorifico"), p.sifFrigorifico);
    escreve(w, QStringLiteral("siglaWebService"), p.siglaWebService);
    w.writeStartElement(QStringLiteral("entradas"));
    for (const entrada &e : p.entradas) {
        w.writeStartElement(QStringLiteral("entrada"));
        for (const auto &m : e.membros)
            if (!m.first.startsWith(QLatin1Char('#')))
                escreve(w, m.first, m.second);
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("caixas"));
    for (const caixa &c : p.caixas) {
        w.writeStartElement(QStringLiteral("caixa"));
        escreve(w, QStringLiteral("codigoArquivo"), c.codigoArquivo);
        escreve(w, QStringLiteral("numeroPedido"), c.numeroPedido);
        escreve(w, QStringLiteral("codigoProduto"), c.codigoProduto);
        escreve(w, QStringLiteral("nomeProduto"), c.nomeProduto);
        escreve(w, QStringLiteral("pesoLiquidoProduto"), c.pesoLiquidoProduto);
        escreve(w, QStringLiteral("idCaixa"), c.idCaixa);
        escreve(w, QStringLiteral("dataDesossa"), c.dataDesossa);
        w.writeStartElement(QStringLiteral("loteDesossa"));
        escreve(w, QStringLiteral("inter"), c.inter);
        w.writeEndElement();
        escreve(w, QStringLiteral("sifFrigorifico"), c.sifFrigorifico);
        escreve(w, QStringLiteral("numeroNota"), c.numeroNota);
        escreve(w, QStringLiteral("palete"), c.palete);
        escreve(w, QStringLiteral("cnpjDestino"), c.cnpjDestino);
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
}

// A declaration without encoding, CR LF, the elements in one line, CR LF.
QString documento(const std::function<void(QXmlStreamWriter &)> &corpo)
{
    QByteArray out;
    // The declaration is added as text because writeStartDocument would name an encoding in it. A
    // reader that finds none assumes UTF-8, which is what the writer puts into a byte array and
    // what envioXML sends. corpo has to close every element it opens.
    QXmlStreamWriter w(&out);
    corpo(w);
    return QStringLiteral("<?xml version=\"1.0\"?>\r\n") + QString::fromUtf8(out) + QStringLiteral("\r\n");
}

// The orders under one root element "pedidos", for the row of the romaneio.
QString documentoRomaneio(const romaneio &r)
{
    return documento([&](QXmlStreamWriter &w) {
        w.writeStartElement(QStringLiteral("pedidos"));
        for (const pedido &p : r.pedidos)
            escrevePedido(w, p);
        w.writeEndElement();
    });
}

// A single order with "pedido" as its root; this is the text that enviaPedido reads back and
// posts.
QString documentoPedido(const pedido &p)
{
    return documento([&](QXmlStreamWriter &w) { escrevePedido(w, p); });
}

// Keeps the report in two places: one row per romaneio in SAFETRACE and one row per order in
// SAFETRACE_PEDIDO. In each table an existing row is updated and a missing one inserted.
void gravaDocumentos(const romaneio &r, double romaneioNumero)
{
    QString xml;
    // Serialisation has its own handler so that the message tells it apart from an error while
    // storing.
    try {
        xml = documentoRomaneio(r);
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("Erro na gravação do XML de Integração Safe Trace - Serialização dos dados - ") + QString::fromUtf8(e.what()));
    }
    try {
        const QVariant rom = romaneioNumero;
        // A repeated export keeps the row and its key, which enfileiraAviso refers to. The update
        // replaces the text and the generation data and leaves SITUACAO and ENVIADO_MANUAL as they
        // were; only a new row gets starting values for them.
        if (abre(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.SAFETRACE WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"), {{QStringLiteral("ROMANEIO"), rom}})
                ->Fields(0)
                ->AsInteger()
            > 0)
            executa(QStringLiteral("UPDATE /*PRG#18162*/ NOVRA_VEN.SAFETRACE SET XML_REMESSA = :XML, DATA_GERACAO = SYSDATE, USUARIO_GERACAO = USER\n"
                                   " WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"),
                    {{QStringLiteral("XML"), xml}, {QStringLiteral("ROMANEIO"), rom}});
        else
            executa(QStringLiteral("INSERT /*PRG#18162*/ INTO NOVRA_VEN.SAFETRACE (ID_SAFETRACE, SEQUENCIAL_ROMANEIO, XML_REMESSA, DATA_GERACAO,\n"
                                   "       USUARIO_GERACAO, SITUACAO, ENVIADO_MANUAL)\n"
                                   "VALUES (NOVRA_VEN.SQ_SAFETRACE.NEXTVAL, :ROMANEIO, :XML, SYSDATE, USER, 'E', 0)"),
                    {{QStringLiteral("XML"), xml}, {QStringLiteral("ROMANEIO"), rom}});
        // The same choice between update and insert, this time by order number and with a document
        // of its own for each order.
        for (const pedido &p : r.pedidos) {
            const QString doc = documentoPedido(p);
            if (abre(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.SAFETRACE_PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO"),
                     {{QStringLiteral("PEDIDO"), p.numeroPedido}})
                    ->Fields(0)
                    ->AsInteger()
                > 0)
                executa(QStringLiteral("UPDATE /*PRG#18162*/ NOVRA_VEN.SAFETRACE_PEDIDO SET XML_REMESSA = :XML, DATA_GERACAO = SYSDATE,\n"
                                       "       USUARIO_GERACAO = USER WHERE SEQUENCIAL_PEDIDO = :PEDIDO"),
                        {{QStringLiteral("XML"), doc}, {QStringLiteral("PEDIDO"), p.numeroPedido}});
            else
                executa(QStringLiteral("INSERT /*PRG#18162*/ INTO NOVRA_VEN.SAFETRACE_PEDIDO (ID_SAFETRACE_PEDIDO, SEQUENCIAL_PEDIDO, XML_REMESSA,\n"
                                       "       DATA_GERACAO, USUARIO_GERACAO, SITUACAO, ENVIADO_MANUAL)\n"
                                       "VALUES (NOVRA_VEN.SQ_SAFETRACE_PEDIDO.NEXTVAL, :PEDIDO, :XML, SYSDATE, USER, 'E', 0)"),
                        {{QStringLiteral("XML"), doc}, {QStringLiteral("PEDIDO"), p.numeroPedido}});
        }
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("Erro na gravação do XML de Integração Safe Trace ") + QString::fromUtf8(e.what()));
    }
}

// ---- Sending ----------------------------------------------------------------------------------------

struct Parametros {
    // Stays false when the company has no parameter row, so the export then ends without an error.
    bool ativo = false;
    QString url, usuario, senha, destinatario;
    // Kept as QVariant because it may be null and goes on as a bind value. A null key matches no
    // template, and enfileiraAviso then falls back to its built-in texts.
    QVariant idAutoTexto;
};

// A private connection set up as the shared one; it reads only what the shared one committed.
// The connection closes before it goes, whatever path leaves the caller.
struct FechaConexao {
    void operator()(TDatabase *d) const
    {
        // unique_ptr also calls this while an exception unwinds, and does not call it for a null
        // pointer, so d needs no test.
        d->Close();
        delete d;
    }
};
using ConexaoSafeTrace = std::unique_ptr<TDatabase, FechaConexao>;

ConexaoSafeTrace conexaoSafeTrace()
{
    // The smart pointer takes the connection before anything is set up, so an error in the lines
    // below or in Open still closes and frees it.
    ConexaoSafeTrace db(NovaConexaoPropria(nullptr, QStringLiteral("SafeTrace")));
    db->Params.Add(QStringLiteral("BLOB SIZE=32768"));
    db->Params.Add(QStringLiteral("BLOBS TO CACHE=32768"));
    // Assigned before Open so that it already runs for this connection. The role, the NLS settings
    // and the company are state of one database session, so a new connection does not inherit them
    // from the shared one.
    db->AfterConnect = [](TDatabase *d) {
        d->connection().execute(QStringLiteral("SET ROLE NOVRA_USER IDENTIFIED BY ") + RolePasswordSetting(), {});
        d->connection().execute(QStringLiteral("BEGIN NOVRA.SET_NLS_PARAMETERS; END;"), {});
        double empresa = 1;
        // A missing or unreadable company number falls back to 1; the assignment also overwrites
        // whatever the failed conversion may have left in the variable.
        if (!sys::strToFloat(d->Params.Values(QStringLiteral("DEFAULT COMPANY")), empresa))
            empresa = 1;
        d->connection().execute(QStringLiteral("BEGIN NOVRA.PKG_NOVRA.SET_EMPRESA(:EMPRESA); END;"), {{QStringLiteral("EMPRESA"), empresa}});
    };
    db->Open();
    return db;
}

QString enviaPedido(const Parametros &par, const QVariant &numeroPedido, double romaneioNumero)
{
    // Opened anew for each order and closed on leaving. When no stored document matches, nothing
    // is posted and the result is an empty text. The answer is not judged here; the caller looks
    // for a failure in it.
    ConexaoSafeTrace db = conexaoSafeTrace();
    // Declared after db and therefore destroyed before it: the query must be gone by the time its
    // connection is closed and deleted. enfileiraAviso keeps the same order.
    TQuery q;
    // Ties the query to the private connection by its name.
    q.SetDatabaseName(db->DatabaseName());
    // Here the client's own flag counts, not that of its head-office group as in kGrupoAtivo.
    q.SQL.Add(QStringLiteral("SELECT /*PRG#18162*/ SP.XML_REMESSA FROM NOVRA_VEN.SAFETRACE_PEDIDO SP\n"
                             "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = SP.SEQUENCIAL_PEDIDO\n"
                             "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
                             " WHERE SP.SEQUENCIAL_PEDIDO = :PEDIDO AND P.SEQUENCIAL_ROMANEIO = :ROMANEIO\n"
                             "   AND NVL(C.ATIVO_SAFE_TRACE, 0) = 1 AND SP.XML_REMESSA IS NOT NULL\n"
                             " ORDER BY SP.ID_SAFETRACE_PEDIDO"));
    q.ParamByName(QStringLiteral("PEDIDO"))->SetValue(numeroPedido);
    // Binding the romaneio as well keeps a stored document from going out for an order that now
    // belongs to another romaneio.
    q.ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneioNumero);
    q.Open();
    QStringList respostas;
    for (; !q.Eof(); q.Next()) {
        QString xml = q.Fields(0)->AsString();
        // Two steps bring any mix of line ends to CR LF: "a\r\nb\nc" first becomes "a\nb\nc" and
        // then "a\r\nb\r\nc". The second step alone would turn an existing CR LF into CR CR LF.
        xml.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        respostas << DLLSafeTrace::envioXML(par.url, xml, par.usuario, par.senha);
    }
    q.Close();
    return respostas.join(QStringLiteral(", "));
}

// The warning e-mail, on its own connection: its commit ends nothing of the caller's.
void enfileiraAviso(const Parametros &par, double empresa, double romaneioNumero, const QString &resposta)
{
    // Errors end here in a message box, because the caller is already handling a failure and still
    // has to raise its own message after this call returns.
    try {
        auto modelo = abre(QStringLiteral("SELECT PN.REMETENTE_DEFAULT, PN.ID_PROCESSO_NOTIFICACAO, AT.ASSUNTO, AT.MENSAGEM\n"
                                          "  FROM NOVRA.AUTO_TEXTO AT JOIN NOVRA.PROCESSO_NOTIFICACAO PN ON PN.ID_PROCESSO_NOTIFICACAO = AT.ID_PROCESSO_NOTIFICACAO\n"
                                          " WHERE AT.ID_AUTO_TEXTO = :ID"),
                           {{QStringLiteral("ID"), par.idAutoTexto}});
        // Ties the notification to the romaneio's row. If no row was ever generated, the key is
        // bound as null further down.
        auto chave = abre(QStringLiteral("SELECT ID_SAFETRACE FROM NOVRA_VEN.SAFETRACE WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"),
                          {{QStringLiteral("ROMANEIO"), romaneioNumero}});
        const bool temModelo = !modelo->IsEmpty();
        // A missing template and a template with an empty message both lead to the built-in text;
        // the subject is treated the same way.
        QString mensagem = temModelo ? modelo->Fields(3)->AsString() : QString();
        if (mensagem.isEmpty())
            mensagem = QStringLiteral("Falha ao enviar o XML de Integração Safe Trace para o romanenio <SEQUENCIAL_ROMANEIO>.");
        mensagem += resposta;
        // Runs after the template or the built-in text has been chosen, so the mark works in both,
        // in any letter case. The fixed format writes 1234567 in full and not as "1.23457e+06".
        mensagem.replace(QStringLiteral("<SEQUENCIAL_ROMANEIO>"), QString::number(romaneioNumero, 'f', 0), Qt::CaseInsensitive);
        QString assunto = temModelo ? modelo->Fields(2)->AsString() : QString();
        if (assunto.isEmpty())
            assunto = QStringLiteral("Falha envio/estrutura Integração Safe Trace");
        ConexaoSafeTrace db = conexaoSafeTrace();
        TQuery q;
        q.SetDatabaseName(db->DatabaseName());
        // Insert and COMMIT go as one PL/SQL block, so the notification is permanent before this
        // short-lived connection is closed.
        q.SQL.Add(QStringLiteral("BEGIN\n"
                                 "  INSERT INTO NOVRA.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO, TIPO,\n"
                                 "         REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA)\n"
                                 "  VALUES (NOVRA.SQ_NOTIFICACAO.NEXTVAL, :PROCESSO, TRUNC(SYSDATE), TRIM(USER), 'E', :REMETENTE, :DESTINATARIO,\n"
                                 "         :ASSUNTO, :MENSAGEM, 0, 'NOVRA_VEN.SAFETRACE', :CHAVE, :EMPRESA);\n"
                                 "  COMMIT;\n"
                                 "END;"));
        q.ParamByName(QStringLiteral("PROCESSO"))->SetValue(temModelo ? modelo->Fields(1)->Value() : QVariant());
        q.ParamByName(QStringLiteral("REMETENTE"))->SetValue(temModelo ? modelo->Fields(0)->Value() : QVariant());
        q.ParamByName(QStringLiteral("DESTINATARIO"))->SetAsString(par.destinatario);
        q.ParamByName(QStringLiteral("ASSUNTO"))->SetAsString(assunto);
        q.ParamByName(QStringLiteral("MENSAGEM"))->SetAsString(mensagem);
        q.ParamByName(QStringLiteral("CHAVE"))->SetValue(chave->IsEmpty() ? QVariant() : QVariant(chave->Fields(0)->AsString()));
        q.ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(empresa);
        q.ExecSQL();
    } catch (const std::exception &e) {
        MessageBox(QStringLiteral("Erro ao gerar Notificação. Erro: ") + QString::fromUtf8(e.what()), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
    }
}

}  // namespace

// Sends the orders of one romaneio in turn and raises on the first failure. With GravaXml false
// nothing is stored and the documents of an earlier run are sent; the orders are still built, so
// an error in their data stops the run in that case too. For a company without the integration the
// call returns without doing anything.
void EnviaRomaneioSafeTrace(QString &Xml, bool GravaXml, double Empresa, double Romaneio)
{
    (void)Xml;  // the workspace passes it empty and the export never writes into it
    auto pq = abre(QStringLiteral("SELECT INTEGRA_SAFE_TRACE, URL_SAFE_TRACE, USUARIO_SAFE_TRACE, SENHA_SAFE_TRACE, DESTINATARIO_SAFE_TRACE,\n"
                                  "       ID_AUTO_TEXTO_SAFE_TRACE FROM NOVRA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
                   {{QStringLiteral("EMPRESA"), Empresa}});
    Parametros par;
    if (!pq->IsEmpty()) {
        // The fields are read by position, in the order of the SELECT above.
        par.ativo = pq->Fields(0)->AsInteger() == 1;
        par.url = pq->Fields(1)->AsString().trimmed();
        par.usuario = pq->Fields(2)->AsString().trimmed();
        par.senha = pq->Fields(3)->AsString().trimmed();
        par.destinatario = pq->Fields(4)->AsString().trimmed();
        par.idAutoTexto = pq->Fields(5)->Value();
    }
    if (!par.ativo)
        return;
    // These checks come before the try block, so a missing parameter raises its own message
    // without marking the romaneio or queuing a notice. The recipient is required as well, because
    // the failure path writes to that address.
    if (par.url.isEmpty())
        throw Exception(QStringLiteral("URL do webservice não está parametrizado!"));
    if (par.usuario.isEmpty())
        throw Exception(QStringLiteral("O Usuário do webservice não está parametrizado!"));
    if (par.senha.isEmpty())
        throw Exception(QStringLiteral("A Senha do webservice não está parametrizado!"));
    if (par.destinatario.isEmpty())
        throw Exception(QStringLiteral("O email do destinatário de Notificação em caso de falha de envio/estrutura não está parametrizado!"));

    // Declared outside the try block because the handler passes it on to enfileiraAviso.
    QString resposta;
    try {
        auto pedidos = abre(sqlPedidos(false), {{QStringLiteral("ROMANEIO"), Romaneio}});
        for (; !pedidos->Eof(); pedidos->Next()) {
            const QVariant numeroPedido = pedidos->Fields(0)->Value();
            romaneio r;
            // Gives errors in the data their own prefix; the outer handler puts "Falha no envio do
            // XML. Erro: " in front of it.
            try {
                r = montaRomaneio(numeroPedido);
            } catch (const std::exception &e) {
                throw Exception(QStringLiteral("Erro na geração dos dados de Integração Safe Trace: ") + QString::fromUtf8(e.what()));
            }
            // Comes before sending because enviaPedido takes its text from the table and not from
            // r.
            if (GravaXml)
                gravaDocumentos(r, Romaneio);
            resposta = enviaPedido(par, numeroPedido, Romaneio);
            // The answer is judged by its text alone: "falha" anywhere in it, in any letter case,
            // counts as a failure. The order number is added because the loop covers several
            // orders.
            if (resposta.toUpper().contains(QLatin1String("FALHA")))
                throw Exception(resposta + QStringLiteral(" Pedido: ") + numero(numeroPedido));
            // Runs after each order that went through, on the one row of the romaneio. A later
            // order that fails changes SITUACAO again in the handler below.
            executa(QStringLiteral("UPDATE /*PRG#18162*/ NOVRA_VEN.SAFETRACE SET DATA_ENVIO = SYSDATE, USUARIO_ENVIO = USER, SITUACAO = 'E'\n"
                                   " WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"),
                    {{QStringLiteral("ROMANEIO"), Romaneio}});
        }
    } catch (const std::exception &e) {
        const QString falha = QString::fromUtf8(e.what());
        // The mark covers the whole romaneio, including orders already posted in this run; the
        // orders after the failing one are not tried.
        executa(QStringLiteral("UPDATE /*PRG#18162*/ NOVRA_VEN.SAFETRACE SET SITUACAO = 'P' WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"),
                {{QStringLiteral("ROMANEIO"), Romaneio}});
        enfileiraAviso(par, Empresa, Romaneio, resposta);
        // Raised last, so that the mark and the notice are in place when the caller learns of the
        // failure.
        throw Exception(QStringLiteral("Falha no envio do XML. Erro: ") + falha);
    }
}
