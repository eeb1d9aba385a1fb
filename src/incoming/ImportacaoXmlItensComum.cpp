// The item grid's rules both supplier-XML import forms apply to a row's own side: the material
// and its units, the warehouse and direct application, the CFOP rule by the supplier's CFOP, the
// situation codes and the searches of the grid's buttons.
#include "db/DatabaseError.h"
#include "incoming/CamposNota.h"
#include "incoming/ImportacaoXmlComum.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"

#include <QRegularExpression>
#include <QWidget>

namespace importacao_xml {

using nota_entrada::campo;

// Turns a typed code into its plain number, so that different spellings of one code compare equal:
// " 007 " and "7.0" both give "7". Decimals are rounded away, and the fixed format keeps a large
// code from being written with an exponent. An empty text, or one with a decimal comma, does not
// parse and raises the exception.
QString NumeroDoCodigo(const QString &t)
{
    bool ok = false;
    const double v = t.trimmed().toDouble(&ok);
    if (!ok)
        throw Exception(TextoNumeroInvalido(t));
    return QString::number(v, 'f', 0);
}

QString MaterialDaLinhaSql(TDataSet *d)
{
    // A row without a material lists nothing.
    const QString m = d->FieldByName(QStringLiteral("ProdutoPara"))->AsString();
    // In SQL a comparison with NULL is never true, so the statement stays valid and its condition
    // matches no row. The other branch inserts the code as a number, without quotes.
    return m.trimmed().isEmpty() ? QStringLiteral("NULL") : NumeroDoCodigo(m);
}

// Builds the text key of an order, year and number joined by a slash, such as 2024/15. The lines
// of the order memo have the same form, and the two must stay alike, since they are compared as
// text: 2024/015 would not match.
QString OrdemDoItem(const char *alias)
{
    return QStringLiteral("TO_CHAR(%1.ANO_ORDEM_COMPRA) || '/' || TO_CHAR(%1.NUMERO_ORDEM_COMPRA)").arg(QString::fromLatin1(alias));
}

// The condition reads the list that EntregaOrdensDoMemo stored under the same key, so that
// function has to run first. With nothing stored the condition is false for each order.
QString OrdemListada(const char *alias)
{
    return OrdemDoItem(alias) + QStringLiteral(" IN (SELECT CI.CARACTER FROM NOVRA.CLAUSULA_IN CI WHERE CI.CHAVE = ")
           + QString::number(kChaveOrdensDoMemo) + QLatin1Char(')');
}

// Hands the orders typed in the memo to the database, where OrdemListada looks them up. The result
// tells whether there was at least one, which callers need to choose between the statements with
// and without orders.
bool EntregaOrdensDoMemo(const QString &memo)
{
    // The old list goes first, even when the memo turns out empty. Otherwise orders of an earlier
    // call would still match.
    LimpaClausulaIn(kChaveOrdensDoMemo);
    QVariantList ordens;
    // A line break of two characters yields an empty piece between them, which the split skips.
    // Pieces of blanks only are dropped after trimming. The text "2024/15, 2024/16" gives two
    // orders.
    for (QString linha : memo.split(QRegularExpression(QStringLiteral("[\r\n,]")), Qt::SkipEmptyParts)) {
        linha = linha.trimmed();
        if (!linha.isEmpty())
            ordens << linha;
    }
    if (!ordens.isEmpty())
        InsereClausulaIn(kChaveOrdensDoMemo, ordens);
    return !ordens.isEmpty();
}

// One query answers three questions: whether the material exists, its name and main unit, and
// whether the wanted unit is one of its conversion units. A material whose SITUACAO is not 'D'
// counts as missing, and existe then stays at its initial value.
MaterialDaGrade ConsultaMaterial(const QString &material, const QString &unidade)
{
    const Linhas linhas = Leitura(QStringLiteral("SELECT M.NOME, M.CODIGO_UNIDADE_MEDIDA, U.CODIGO_UNIDADE_MEDIDA CONVERSAO\n"
                                                 "  FROM NOVRA_MAT.V_MATERIAL M\n"
                                                 "  LEFT JOIN NOVRA_MAT.CONVERSAO_UNIDADE C ON C.CODIGO_MATERIAL = M.CODIGO_MATERIAL\n"
                                                 "  LEFT JOIN NOVRA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = C.UNIDADE_MEDIDA_CONVERSAO\n"
                                                 " WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL AND M.SITUACAO = 'D'"),
                                  {{QStringLiteral("CODIGO_MATERIAL"), NumeroDoCodigo(material).toDouble()}});
    MaterialDaGrade m;
    // The outer joins give one row for each conversion unit, with name and main unit repeated, and
    // a single row with a null third column when the material has none. Setting the same fields
    // again in each pass is therefore harmless.
    for (const auto &l : linhas) {
        m.existe = true;
        m.nome = l[0];
        m.principal = l[1];
        // Compared here, case included, since a server may compare texts without case.
        if (!l[2].isNull() && l[2].toString() == unidade)
            m.unidade = l[2];
    }
    // A unit that is not among the conversions falls back to the main unit. For a missing material
    // both stay invalid.
    if (!m.unidade.isValid())
        m.unidade = m.principal;
    return m;
}

int AplicacaoDiretaMaterial(const QString &material)
{
    const Linhas l = Leitura(QStringLiteral("SELECT APLICACAO_DIRETA FROM NOVRA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL"),
                             {{QStringLiteral("CODIGO_MATERIAL"), NumeroDoCodigo(material).toDouble()}});
    // An unknown material and a null flag both read as 0, so neither is taken as direct
    // application.
    return l.empty() ? 0 : l[0][0].toInt();
}

// The order is not joined to its items here. It leads through process number and year to the
// purchase requests, and the material is looked for in those of TIPO 2. The orders must have been
// handed over with EntregaOrdensDoMemo before.
bool AplicacaoDiretaPelaRequisicao(const QString &material, double fornecedor)
{
    // The handed-over orders may change between reads: never kept.
    auto q = NovaConsulta(QStringLiteral("SELECT 1 FROM NOVRA_MAT.ORDEM_COMPRA O\n"
                                         "  JOIN NOVRA_MAT.SOLICITACAO_COMPRA S ON S.NUMERO_PROCESSO = O.NUMERO_PROCESSO AND S.ANO_PROCESSO = O.ANO_PROCESSO\n"
                                         " WHERE ")
                          + OrdemListada("O") + QStringLiteral(" AND O.CODIGO_FORNECEDOR = :FORNECEDOR AND S.TIPO = 2 AND S.CODIGO_MATERIAL = :MATERIAL"));
    q->ParamByName(QStringLiteral("FORNECEDOR"))->SetAsFloat(fornecedor);
    q->ParamByName(QStringLiteral("MATERIAL"))->SetAsFloat(NumeroDoCodigo(material).toDouble());
    q->Open();
    return !q->IsEmpty();
}

// The factor for one material and unit. An invalid result means that no conversion is registered,
// and GravaFatorConversao then leaves the row's factor alone instead of writing a zero.
QVariant FatorConversaoMaterial(const QString &material, const QString &unidade)
{
    const Linhas fator = Leitura(QStringLiteral("SELECT FATOR_CONVERSAO FROM NOVRA_MAT.V_CONVERSAO_UNIDADE\n"
                                                " WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL AND UNIDADE_MEDIDA_CONVERSAO = :UNIDADE"),
                                 {{QStringLiteral("CODIGO_MATERIAL"), NumeroDoCodigo(material).toDouble()}, {QStringLiteral("UNIDADE"), unidade}});
    return fator.empty() ? QVariant() : fator[0][0];
}

// Returns the warehouse and the direct application flag of a material. The three statements differ
// in where they look, but each yields these two columns in this order, which the reading below
// relies on. With listadas true the orders must already be in the list that OrdemListada reads.
std::pair<QVariant, int> AlmoxarifadoEAplicacao(bool listadas, int direta, const QString &material, double empresa, bool almoxarifadoDaVisao)
{
    // The flag chooses between view and table for the company check. The stock search in the last
    // statement uses the view in either case.
    const QString almoxarifados = almoxarifadoDaVisao ? QStringLiteral("NOVRA_MAT.V_ALMOXARIFADO") : QStringLiteral("NOVRA_MAT.ALMOXARIFADO");
    QString sql;
    // For a direct material the order item decides: 'A' gives 1, 'E' gives 0, anything else the
    // material's own flag. The inner joins yield no row when the warehouse is not of this company.
    // In the second statement the outer joins keep the material even when no listed order contains
    // it, and a request's warehouse goes before the material's. The last one keeps the material's
    // warehouse if it is the company's, else takes the lowest code with stock in a warehouse of
    // the company or of none, else the material's after all.
    if (listadas && direta == 1)
        sql = QStringLiteral("SELECT M.CODIGO_ALMOXARIFADO, CASE I.TIPO_APLICACAO WHEN 'A' THEN 1 WHEN 'E' THEN 0 ELSE M.APLICACAO_DIRETA END APLICACAO_DIRETA\n"
                             "  FROM NOVRA_MAT.ITEM_COMPRA I JOIN NOVRA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL\n"
                             "  JOIN ")
              + almoxarifados
              + QStringLiteral(" A ON A.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO AND A.CODIGO_EMPRESA = :EMPRESA\n"
                               " WHERE I.CODIGO_MATERIAL = :MATERIAL AND ")
              + OrdemListada("I") + QStringLiteral(" ORDER BY I.ID_ITEM_COMPRA");
    else if (listadas)
        sql = QStringLiteral("SELECT NVL(S.CODIGO_ALMOXARIFADO, M.CODIGO_ALMOXARIFADO) CODIGO_ALMOXARIFADO,\n"
                             "       CASE WHEN I.ID_ITEM_COMPRA IS NULL THEN M.APLICACAO_DIRETA WHEN S.TIPO = 2 THEN 1 ELSE 0 END APLICACAO_DIRETA\n"
                             "  FROM NOVRA_MAT.MATERIAL M\n"
                             "  LEFT JOIN NOVRA_MAT.ITEM_COMPRA I ON I.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND ")
              + OrdemListada("I")
              + QStringLiteral("\n  LEFT JOIN NOVRA_MAT.SOLICITACAO_COMPRA S ON S.ID_ITEM_COMPRA = I.ID_ITEM_COMPRA\n"
                               " WHERE M.CODIGO_MATERIAL = :MATERIAL AND :EMPRESA IS NOT NULL ORDER BY I.ID_ITEM_COMPRA");
    else
        sql = QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM ") + almoxarifados
              + QStringLiteral(" A WHERE A.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO AND A.CODIGO_EMPRESA = :EMPRESA)\n"
                               "            THEN M.CODIGO_ALMOXARIFADO\n"
                               "            ELSE NVL((SELECT MIN(E.CODIGO_ALMOXARIFADO) FROM NOVRA_MAT.ESTOQUE E\n"
                               "                        JOIN NOVRA_MAT.V_ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO\n"
                               "                       WHERE E.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND (A.CODIGO_EMPRESA = :EMPRESA OR A.CODIGO_EMPRESA IS NULL)),\n"
                               "                     M.CODIGO_ALMOXARIFADO) END CODIGO_ALMOXARIFADO,\n"
                               "       M.APLICACAO_DIRETA\n"
                               "  FROM NOVRA_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL = :MATERIAL");
    // Both parameters are bound whichever statement was chosen, so each text has to mention both.
    // That is why the second one carries the condition ":EMPRESA IS NOT NULL", which otherwise
    // filters nothing for a given company.
    const std::vector<std::pair<QString, QVariant>> params{{QStringLiteral("EMPRESA"), empresa},
                                                           {QStringLiteral("MATERIAL"), NumeroDoCodigo(material).toDouble()}};
    Linhas linhas;
    if (listadas) {
        // The orders handed over may change between reads: never kept.
        auto q = NovaConsulta(sql);
        for (const auto &p : params)
            q->ParamByName(p.first)->SetValue(p.second);
        q->Open();
        // Only the first row counts when several orders contain the material. The ORDER BY on the
        // item's id makes that the lowest id, so the answer does not depend on the order of
        // reading.
        if (!q->IsEmpty())
            linhas.push_back({q->Fields(0)->Value(), q->Fields(1)->Value()});
    } else {
        linhas = Leitura(sql, params);
    }
    // No row gives warehouse 0 and no direct application. A null warehouse also becomes 0 below,
    // so a caller cannot tell the two cases apart by the warehouse.
    if (linhas.empty())
        return {0.0, 0};
    return {linhas[0][0].isNull() ? QVariant(0.0) : linhas[0][0], linhas[0][1].toInt()};
}

// Derives the entry CFOPs on offer from the supplier's outgoing one: first digit 5 leads to 1, 6
// to 2 and 7 to 3. For 5102 the statement lists the entry CFOPs that begin with 1. On false sql is
// not touched, so the caller must look at the result before using it.
bool RegraCfopPeloCfopDe(const QString &cfopDe, QString &sql)
{
    bool ok = false;
    const double de = cfopDe.trimmed().toDouble(&ok);
    // Writing the number back drops leading zeros and blanks, so "05102" still counts as a 5. A
    // text that is not a number gives the null character and ends in false.
    const QChar primeiro = ok ? QString::number(de, 'f', 0).at(0) : QChar();
    const QChar entrada = primeiro == QLatin1Char('5')   ? QLatin1Char('1')
                          : primeiro == QLatin1Char('6') ? QLatin1Char('2')
                          : primeiro == QLatin1Char('7') ? QLatin1Char('3')
                                                         : QChar();
    if (entrada.isNull())
        return false;
    // The digit can be joined into the text without a parameter because it is one of three
    // constants, never a piece of the input.
    sql = QStringLiteral("SELECT CODIGO_NATUREZA_OPERACAO \"Código\", DESCRICAO \"Descrição\" FROM NOVRA_MAT.NATUREZA_OPERACAO\n"
                         " WHERE OPERACAO = 'E' AND SUBSTR(TO_CHAR(CODIGO_NATUREZA_OPERACAO), 1, 1) = '")
          + entrada + QStringLiteral("' ORDER BY CODIGO_NATUREZA_OPERACAO");
    return true;
}

// The rule's statement becomes a subquery, so the check follows the same list that the search
// shows. It must therefore expose its code column under exactly the alias "Código". A cfop that is
// not a number raises the exception of NumeroDoCodigo and does not come back as false.
bool RegraCfopAceita(const QString &sqlRegra, const QString &cfop)
{
    return !Leitura(QStringLiteral("SELECT 1 FROM (") + sqlRegra + QStringLiteral(") X WHERE X.\"Código\" = :CFOP"),
                    {{QStringLiteral("CFOP"), NumeroDoCodigo(cfop).toDouble()}})
                .empty();
}

// Compares only the first digits of both CFOPs. The result is empty when they fit, else the
// wording of the operation, which TextoCfopInvalido takes as its second argument. For 6102 with
// 1102 it is "Fora do Estado", for 6102 with 2102 it is empty.
QString CfopForaDaOperacao(const QString &cfopDe, const QString &cfopPara)
{
    auto primeiro = [](const QString &t) -> QChar {
        // Plain digits (every CFOP of a grid): the number's first figure is the first digit that
        // is not a leading zero, as the number written back would show it.
        if (const QStringView digitos = AlgarismosSimples(t); !digitos.isEmpty()) {
            for (const QChar c : digitos)
                if (c != QLatin1Char('0'))
                    return c;
            // Reached when the text has no digit other than zero, such as "000".
            return QLatin1Char('0');
        }
        bool ok = false;
        const double v = t.trimmed().toDouble(&ok);
        if (!ok)
            throw Exception(TextoNumeroInvalido(t));
        // Other spellings of a number go through the conversion: "5.102" gives '5'. The general
        // format is enough, since only the first character is used.
        return QString::number(v, 'g', 15).at(0);
    };
    const QChar de = primeiro(cfopDe);
    const QChar para = primeiro(cfopPara);
    if (de == QLatin1Char('5') && para != QLatin1Char('1'))
        return QStringLiteral("Dentro do Estado");
    if (de == QLatin1Char('6') && para != QLatin1Char('2'))
        return QStringLiteral("Fora do Estado");
    if (de == QLatin1Char('7') && para != QLatin1Char('3'))
        return QStringLiteral("em Exportação");
    // A supplier CFOP that begins with another digit puts no demand on the entry CFOP and is
    // accepted with any.
    return QString();
}

QString TextoCfopInvalido(const QString &cfopPara, const QString &onde)
{
    return QStringLiteral("O CFOP informado ") + cfopPara
           + QStringLiteral(" está inválido para esta operação! Somente é permitido gravar CFOP de Entrada para utilização ") + onde
           + QStringLiteral("! Por favor, verifique!");
}

namespace {

// The returned piece holds the table and its WHERE together, so callers only put the selected
// columns in front and bind CODIGO. The numbers match those of SqlPesquisaGrade. The tables of
// types 3 and 4 are limited to entry codes, while that of type 2 has no such condition. Any other
// type raises an exception.
const char *tabelaSituacao(int tipo)
{
    switch (tipo) {
    case 2:
        return "NOVRA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO";
    case 3:
        return "NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI WHERE CODIGO_SITUACAO_IPI = :CODIGO AND OPERACAO = 'E'";
    case 4:
        return "NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE CODIGO_SITUACAO_PIS_COFINS = :CODIGO AND OPERACAO = 'E'";
    default:
        throw Exception(QStringLiteral("Situação tributária desconhecida: %1").arg(tipo));
    }
}

}  // namespace

// Builds the statement for a search button of the grid, with the code as first column and the
// aliases as headings. The current row of d supplies the material for types 5, 7 and 8, and dist
// matters only for type 9. A type without a search gives an empty text, which the caller has to
// expect.
QString SqlPesquisaGrade(int tipo, TDataSet *d, TDataSet *dist, double empresa)
{
    switch (tipo) {
    case 0:
        // Items of the listed orders come with their order, then the whole catalogue with a null
        // in that column. UNION ALL removes no duplicates, so an ordered material appears in both
        // parts. Sorting by the second column puts the ordered ones on top where nulls sort last,
        // as in Oracle.
        return QStringLiteral("SELECT M.CODIGO_MATERIAL \"Código\", SUBSTR(") + OrdemDoItem("I")
               + QStringLiteral(", 1, 15) \"Ordem Compra\", M.NOME \"Descrição\"\n"
                                "  FROM NOVRA_MAT.ITEM_COMPRA I JOIN NOVRA_MAT.V_MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL\n"
                                " WHERE ")
               + OrdemListada("I")
               + QStringLiteral(" AND M.SITUACAO = 'D'\n"
                                "UNION ALL\n"
                                "SELECT M.CODIGO_MATERIAL, NULL, M.NOME FROM NOVRA_MAT.V_MATERIAL M WHERE M.SITUACAO = 'D'\n"
                                " ORDER BY 2, 1");
    case 2:
        return QStringLiteral("SELECT CODIGO_SITUACAO_TRIBUTARIA \"Código\", DESCRICAO \"Descrição\" FROM NOVRA_FIS.SITUACAO_TRIBUTARIA ORDER BY 1");
    case 3:
        return QStringLiteral(
            "SELECT CODIGO_SITUACAO_IPI \"Código\", DESCRICAO \"Descrição\" FROM NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI WHERE OPERACAO = 'E' ORDER BY 1");
    case 4:
        return QStringLiteral("SELECT CODIGO_SITUACAO_PIS_COFINS \"Código\", DESCRICAO \"Descrição\" FROM NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS\n"
                              " WHERE OPERACAO = 'E' ORDER BY 1");
    case 5:
        // Only warehouses of the company that have a stock row for the material are offered,
        // whatever its quantity. The company is written in fixed format because the default would
        // turn 1000000 into 1e+06.
        return QStringLiteral("SELECT A.CODIGO_ALMOXARIFADO \"Código\", A.DESCRICAO \"Descrição\" FROM NOVRA_MAT.V_ALMOXARIFADO A\n"
                              " WHERE A.CODIGO_EMPRESA = %1\n"
                              "   AND EXISTS (SELECT 1 FROM NOVRA_MAT.ESTOQUE E WHERE E.CODIGO_MATERIAL = %2 AND E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO)\n"
                              " ORDER BY 1")
            .arg(QString::number(empresa, 'f', 0), MaterialDaLinhaSql(d));
    case 6:
        return QStringLiteral("SELECT CODIGO_FORNECEDOR \"Código\", RAZAO_SOCIAL \"Razão Social\" FROM NOVRA_MAT.FORNECEDOR ORDER BY 1");
    case 7:
        return QStringLiteral("SELECT U.CODIGO_UNIDADE_MEDIDA \"Código\", U.DESCRICAO \"Descrição\" FROM NOVRA_MAT.UNIDADE_MEDIDA U\n"
                              " WHERE U.CODIGO_UNIDADE_MEDIDA IN (SELECT C.UNIDADE_MEDIDA_CONVERSAO FROM NOVRA_MAT.CONVERSAO_UNIDADE C WHERE C.CODIGO_MATERIAL = %1)\n"
                              " ORDER BY 1")
            .arg(MaterialDaLinhaSql(d));
    case 8: {
        // The material's group: its own commitment, else the ones listed for it, or every one.
        const QString grupo = QStringLiteral("NOVRA_MAT.MATERIAL M JOIN NOVRA_MAT.GRUPO G ON G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = M.CODIGO_GRUPO\n"
                                             "  WHERE M.CODIGO_MATERIAL = %1")
                                  .arg(MaterialDaLinhaSql(d));
        // The group fragment already ends in a WHERE, so each of its three uses goes on with AND.
        // The first two alternatives exclude groups that permit all accounts, with a null flag
        // read as 0. The third opens the full list for those groups, still within active
        // commitments of types D and I.
        return QStringLiteral("SELECT E.CODIGO_EMPENHO \"Conta Contábil\", E.DESCRICAO \"Descrição\" FROM NOVRA_GER.EMPENHO E\n"
                              "  JOIN NOVRA_GER.GRUPO_EMPENHO GE ON GE.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO\n"
                              " WHERE E.ATIVO = 1 AND GE.TIPO IN ('D', 'I')\n"
                              "   AND (E.CODIGO_EMPENHO IN (SELECT G.CODIGO_EMPENHO FROM %1\n"
                              "          AND G.CODIGO_EMPENHO IS NOT NULL AND NVL(G.PERMITE_TODAS_CONTAS_CONSUMO, 0) = 0)\n"
                              "     OR EXISTS (SELECT 1 FROM %1\n"
                              "          AND G.CODIGO_EMPENHO IS NULL AND NVL(G.PERMITE_TODAS_CONTAS_CONSUMO, 0) = 0\n"
                              "          AND EXISTS (SELECT 1 FROM NOVRA_MAT.GRUPO_OBJETO_EMPENHO GO WHERE GO.CODIGO_FAMILIA = G.CODIGO_FAMILIA\n"
                              "                         AND GO.CODIGO_GRUPO = G.CODIGO_GRUPO AND GO.CODIGO_EMPENHO = E.CODIGO_EMPENHO))\n"
                              "     OR EXISTS (SELECT 1 FROM %1 AND G.PERMITE_TODAS_CONTAS_CONSUMO = 1))\n"
                              " ORDER BY 1")
            .arg(grupo);
    }
    case 9: {
        // The user's active cost objects; when the distribution row's commitment has an account
        // with more than one cost object, only that account's. The user and the commitment are
        // read with bound values; only numbers enter the statement. A cost object's staff member
        // is the employee's id, as the detail's cost editor and the payables read it.
        auto func = NovaConsulta(QStringLiteral("SELECT ID_FUNCIONARIO FROM NOVRA_RH.FUNCIONARIO WHERE UPPER(USERNAME) = UPPER(:USUARIO) ORDER BY 1"));
        func->ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioBanco());
        func->Open();
        // A user without an employee record gives NULL, and the search then lists no cost object.
        const QString funcionario =
            func->IsEmpty() || func->Fields(0)->IsNull() ? QStringLiteral("NULL") : QString::number(func->Fields(0)->AsFloat(), 'f', 0);
        // The distribution may be absent, closed or without rows. The value then stays invalid and
        // the list is limited by the user alone.
        const QVariant empenho = dist && dist->Active() && !dist->IsEmpty() ? dist->FieldByName(QStringLiteral("CodigoContaContabil"))->Value() : QVariant();
        const QString objetosDaConta = QStringLiteral(
            "SELECT O.CODIGO_OBJETO_CUSTO FROM NOVRA_GER.EMPENHO_CONTA EC\n"
            "  JOIN NOVRA_FIS.CONTA_CONTABIL CC ON CC.CONTA = EC.CONTA AND CC.CODIGO_EMPRESA = EC.CODIGO_EMPRESA\n"
            "  JOIN NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O ON O.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL\n"
            " WHERE EC.CODIGO_EMPENHO = %1 AND EC.CODIGO_EMPRESA = %2");
        int objetos = 0;
        QString conta;
        if (!empenho.isNull() && empenho.isValid()) {
            // The same text serves twice, for the count and as the filter of the final statement,
            // so both speak of the same cost objects.
            conta = objetosDaConta.arg(QString::number(empenho.toDouble(), 'f', 0), QString::number(empresa, 'f', 0));
            auto q = NovaConsulta(QStringLiteral("SELECT COUNT(DISTINCT X.CODIGO_OBJETO_CUSTO) FROM (") + conta + QStringLiteral(") X"));
            q->Open();
            objetos = q->Fields(0)->AsInteger();
        }
        QString sql = QStringLiteral("SELECT OC.CODIGO_OBJETO_CUSTO \"Código\", OC.DESCRICAO \"Descrição\" FROM NOVRA_GER.OBJETO_CUSTO OC\n"
                                     " WHERE OC.ATIVO = 1\n"
                                     "   AND OC.CODIGO_OBJETO_CUSTO IN (SELECT F.CODIGO_OBJETO_CUSTO FROM NOVRA_GER.OBJETO_CUSTO_FUNCIONARIO F WHERE F.CODIGO_FUNCIONARIO = %1)\n")
                          .arg(funcionario);
        // With no cost object or a single one on the account the list is not narrowed. If the
        // account has three and the user two of those plus one other, the search shows two.
        if (objetos > 1)
            sql += QStringLiteral("   AND OC.CODIGO_OBJETO_CUSTO IN (") + conta + QStringLiteral(")\n");
        return sql + QStringLiteral(" ORDER BY 1");
    }
    default:
        return QString();
    }
}

bool SituacaoExiste(int tipo, const QString &codigo)
{
    // The code is bound as text, so a code such as "00" keeps its leading zero, which a conversion
    // to a number would lose.
    return !Leitura(QStringLiteral("SELECT 1 FROM ") + QString::fromLatin1(tabelaSituacao(tipo)), {{QStringLiteral("CODIGO"), codigo}}).empty();
}

// The tax type that belongs to a situation code, or an empty text when the code is not in the
// table.
QString TipoTributacaoSituacao(int tipo, const QString &codigo)
{
    auto q = NovaConsulta(QStringLiteral("SELECT CODIGO_TIPO_TRIBUTACAO FROM ") + QString::fromLatin1(tabelaSituacao(tipo)));
    q->ParamByName(QStringLiteral("CODIGO"))->SetAsString(codigo);
    q->Open();
    return q->IsEmpty() ? QString() : q->Fields(0)->AsString();
}

// Shows the distribution group only while the current item is of direct application. Rows are
// matched by material, so two items with the same ProdutoPara see the same distribution.
void MostraDistribuicaoDaLinha(TDataSet *d, TDataSet *dist, QWidget *grupo)
{
    // Checked in this order because the flag can be read only from an open dataset with a row. The
    // filter of the distribution keeps its last state while the group is hidden.
    if (!d->Active() || d->IsEmpty() || campo(d, "AplicacaoDireta")->AsInteger() != 1) {
        grupo->setVisible(false);
        return;
    }
    // The material enters the filter without quotes, as a number. The filter is in place before
    // the group appears, so rows of another item are not shown first.
    dist->SetFilter(QStringLiteral("ProdutoPara = ") + d->FieldByName(QStringLiteral("ProdutoPara"))->AsString());
    dist->SetFiltered(true);
    grupo->setVisible(true);
}

// Stores the factor in the current item and returns with the grid on that same row. When no
// conversion is found the row is not even put into edit mode.
void GravaFatorConversao(TDataSet *itens, const QString &material, const QString &unidade)
{
    const QVariant fator = FatorConversaoMaterial(material, unidade);
    if (!fator.isValid())
        return;
    const int registro = itens->RecNo();
    nota_entrada::editaSeNavegando(itens);
    campo(itens, "FatorConversao")->SetValue(fator);
    // A row that is still being inserted is left open, since posting it here would end the
    // insertion before the rest is filled.
    if (itens->State() == TDataSetState::dsEdit)
        itens->Post();
    // Posted while the grid is still taking a typed material code, the grid's current row can
    // move and the rows with it: the row's completion (warehouse, direct application) that
    // follows is this row's.
    if (itens->RecNo() != registro)
        itens->SetRecNo(registro);
}

// Must run before the dataset is opened, or the display formats are not set until the next
// opening. Each assignment replaces the handler that was there.
void LigaAliquotasDaGrade(TDataSet *itens)
{
    itens->AfterOpen = [](TDataSet *ds) {
        for (const char *c : {"AliquotaIcms", "AliquotaIPI", "AliquotaPis", "AliquotaCofins"})
            campo(ds, c)->DisplayFormat = QStringLiteral(",00.00");
    };
    // New rows start with zero rates, so they hold a number and not a null before a document or
    // rule fills them.
    itens->OnNewRecord = [](TDataSet *ds) {
        for (const char *c : {"AliquotaIPI", "AliquotaPis", "AliquotaCofins", "AliquotaIcms", "AliquotaIcmsST"})
            campo(ds, c)->SetAsFloat(0);
    };
}

}  // namespace importacao_xml
