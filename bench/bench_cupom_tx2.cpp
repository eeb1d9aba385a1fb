// The TX2 text of one point-of-sale coupon of 300 items and five receipts (gerarTX2NFCe on the
// host's coupon connection), against the raw floor: in one transaction, the coupon's header with
// its company, parameters, customer and towns, its items with product, fiscal class and nature,
// and its receipts with their terminal data and card operators read raw, one statement each; the
// totals summed and the text written by plain code. Job and floor must give the same text. On the
// embedded server and, with a cluster, on PostgreSQL.
#include "BenchTx2.h"
#include "edoc/U_eDoc.h"

#include <cmath>
#include <map>

namespace {

// Loads one coupon into a fresh database, then times the form's gerarTX2NFCe against piso, which
// rebuilds the same text from raw reads. mede drives the run: carrega fills and commits the tables
// first, because the raw connection reads the coupon apart from the host's session. piso reads
// header, items, receipts and technical notes by column position, then writes header, totals,
// items and receipts in that order. It covers only the kind of coupon carrega stores, and throws
// on other data rather than write a text that could not be compared. The receipt count below is
// shared by the loader, the report's title and the final check.
constexpr int kRecebimentos = 5;

void carrega(TestDatabase &database, int itens)
{
    const int recebimentos = kRecebimentos;
    auto exec = [&](const QString &sql, const db::ParamList &p = {}) { return database.host().connection().execute(sql, p); };
    // Later branches in piso depend on these values. Company and customer share one CEP, so both
    // resolve to the same town; environment '1' keeps the real names in the text; and the
    // technical note is stored at version 1.00, so the floor's search for versions above 1 finds
    // nothing.
    for (const char *sql : {
             "INSERT INTO NOVRA_PDV.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, ENDERECO, NUMERO, BAIRRO, CEP, INSCRICAO_ESTADUAL, REGIME_TRIBUTARIO) "
             "VALUES (1, 'Bench', '11.222.333/0001-81', 'Rua A', '1', 'Centro', '77800-000', '29.123.456-7', 3)",
             "INSERT INTO NOVRA_PDV.PARAMETROS (CODIGO_EMPRESA, EDOC_USUARIO, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, EDOC_SENHA, EDOC_DELIMITADOR, "
             "VERSAO_XML_NFCE, VERSAO_XML, IDENTIFICACAO_AMBIENTE_NFCE) VALUES (1, 'u', '127.0.0.1', 1, 'g', 's', '|', '4.00', '4.00', '1')",
             "INSERT INTO NOVRA_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, ATIVO, FORMA_IMPRESSAO) VALUES (10, 1, 1, 'E')",
             "INSERT INTO NOVRA_PDV.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO) VALUES (1, '65')",
             "INSERT INTO NOVRA_PDV.CIDADE (CODIGO_CIDADE, NOME, UF, CODIGO_IBGE) VALUES (1, 'Araguaína', 'TO', '1702109')",
             "INSERT INTO NOVRA_PDV.CEP (CEP, CODIGO_CIDADE) VALUES ('77800-000', 1)",
             "INSERT INTO NOVRA_PDV.CLIENTE (CODIGO_CLIENTE, NOME, TIPO, ENDERECO, BAIRRO, CEP) VALUES (20, 'Cliente', 'F', 'Rua B', 'Centro', '77800-000')",
             "INSERT INTO NOVRA_PDV.NATUREZA_OPERACAO (CODIGO_NATUREZA, DESCRICAO, CFOP) VALUES (5102, 'VENDA', '5102')",
             "INSERT INTO NOVRA_PDV.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, NCM, CEST) VALUES (1, '0201.30.00', '17.084.00')",
             "INSERT INTO NOVRA_PDV.PRODUTO (CODIGO_PRODUTO, DESCRICAO, UNIDADE, CODIGO_BARRAS, ID_CLASSIFICACAO_FISCAL) VALUES (100, 'PICANHA', 'KG', "
             "'7891234567895', 1)",
             "INSERT INTO NOVRA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, CODIGO_FORMA_PGTO_SEFAZ) VALUES (1, 'DINHEIRO', '01')",
             "INSERT INTO NOVRA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, CODIGO_FORMA_PGTO_SEFAZ) VALUES (3, 'CARTAO', '03')",
             "INSERT INTO NOVRA_PDV.CARTAO_OPERADORA (ID_CARTAO_OPERADORA, DESCRICAO, REDE) VALUES (7, 'VISA', 'REDE')",
             "INSERT INTO NOVRA_PDV.CUPOM (ID_CUPOM, SEQUENCIAL_PDV, CODIGO_EMPRESA, NUMERO_CUPOM, SERIE, ID_MODELO_DOCUMENTO_EFD, CODIGO_MODELO_DOCUMENTO, "
             "DATA_EMISSAO, SITUACAO, CHAVE_ACESSO, TIPO_EMISSAO_NFCE, CODIGO_CLIENTE, CPF, VALOR_TROCO) VALUES (1, 10, 1, 1, '1', 1, '65', SYSDATE, 'D', "
             "'17241211222333000181650010000000011000000011', '1', 20, '12345678909', 1)",
             "INSERT INTO NOVRA_PDV.NOTA_TECNICA_VIGENCIA (CODIGO_NOTA_TECNICA, VERSAO, MODELO_DOCUMENTO, AMBIENTE, DATA_VIGENCIA) "
             "VALUES ('2020.006', 1.00, '65', 'P', TO_DATE('01/06/2022', 'DD/MM/YYYY'))",
         })
        exec(QString::fromUtf8(sql));
    // One transaction around the item and receipt inserts avoids a commit per row.
    exec(QStringLiteral("BEGIN"));
    // The amounts of an item agree with each other: 1.25 x 10 = 12.50, of which 12% is 1.50, 1.65%
    // is 0.21 and 7.6% is 0.95. Each item uses the same product and nature, so the 300-item totals
    // are plain multiples, such as 3750.00 for the products.
    for (int i = 1; i <= itens; ++i)
        exec(QStringLiteral("INSERT INTO NOVRA_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, SEQUENCIAL_INS, CODIGO_PRODUTO, CODIGO_NATUREZA, QUANTIDADE, "
                            "VALOR_UNITARIO, VALOR_TOTAL, ICMS_CST, ICMS_ORIGEM, ICMS_BASE, ICMS_ALIQUOTA, ICMS_VALOR, PIS_CST, PIS_BASE, PIS_ALIQUOTA, "
                            "PIS_VALOR, COFINS_CST, COFINS_BASE, COFINS_ALIQUOTA, COFINS_VALOR) VALUES (:i, 1, :i, 100, 5102, 1.25, 10, 12.5, '000', 0, "
                            "12.5, 12, 1.5, '01', 12.5, 1.65, 0.21, '01', 12.5, 7.6, 0.95)"),
             {db::Param{QStringLiteral("I"), i}});
    for (int r = 1; r <= recebimentos; ++r) {
        // Odd receipts are card sales of the terminal and even ones manual cash, so five receipts
        // give three cards (1, 3, 5) and two cash (2, 4), and both branches of the receipt text
        // are exercised.
        const bool cartao = r % 2 == 1;
        exec(QStringLiteral("INSERT INTO NOVRA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, VALOR, ORIGEM, ID_CARTAO_OPERADORA) "
                            "VALUES (:r, 1, :f, 10, :o, 7)"),
             {db::Param{QStringLiteral("R"), r}, db::Param{QStringLiteral("F"), cartao ? 3 : 1},
              db::Param{QStringLiteral("O"), cartao ? QStringLiteral("T") : QStringLiteral("M")}});
        // Only terminal receipts get a TEF row. Its 'CRT' operation is what piso later requires
        // before it writes a terminal receipt.
        if (cartao)
            exec(QStringLiteral("INSERT INTO NOVRA_PDV.CUPOM_RECEBIMENTO_TEF (ID_CUPOM_RECEBIMENTO_TEF, ID_CUPOM_RECEBIMENTO, TIPO_OPERACAO, REDE, "
                                "NOME_ADMINISTRADORA, PROTOCOLO_AUTORIZACAO) VALUES (:r, :r, 'CRT', 'REDE', 'VISA', '1')"),
                 {db::Param{QStringLiteral("R"), r}});
    }
    exec(QStringLiteral("COMMIT"));
    // Runs after the commit, so the planner's statistics describe the loaded rows and not empty
    // tables.
    database.administerNative({}, {QStringLiteral("ANALYZE")});
}

// FORMAT_VALOR_NFCE: rounded half away from zero, `casas` places and a point.
QByteArray valor(double v, int casas)
{
    const double escala = std::pow(10.0, casas);
    // The nudge of 1e-9 away from zero repairs products that fall just below a half in binary:
    // 1.005 x 100 is 100.49999999999999, which would round to 100, but with the nudge it gives 101
    // and so 1.01.
    const double r = std::round(v * escala + (v >= 0 ? 1e-9 : -1e-9)) / escala;
    // A small negative such as -0.001 rounds to negative zero, which also compares equal to 0;
    // replacing it with 0.0 keeps "-0.00" out of the text.
    return QByteArray::number(r == 0 ? 0.0 : r, 'f', casas);
}
// A value that does not parse as a number, an empty one included, counts as 0 and is written as
// "0.00" at two places.
QByteArray valor(const QByteArray &v, int casas) { return valor(v.toDouble(), casas); }
// LPAD(TRIM(REPLACE(code, '.', '')), n, '0').
QByteArray codigo(QByteArray v, int n)
{
    // Points go first, so that the length is measured on the bare code: '0201.30.00' becomes
    // 02013000 for n = 8, and '17.084.00' becomes 1708400 for n = 7.
    v.replace('.', "");
    v = v.trimmed();
    // As LPAD does, a longer code is cut at the right and keeps its first n characters; an empty
    // one becomes n zeros.
    return v.size() >= n ? v.left(n) : QByteArray(n - v.size(), '0') + v;
}
QByteArray capitalizado(const QByteArray &nome)
{
    // Works on a QString because lowering and raising accented letters needs whole characters, not
    // UTF-8 bytes.
    QString t = QString::fromUtf8(nome).toLower();
    bool inicio = true;
    for (QChar &c : t) {
        if (inicio && c.isLetter())
            c = c.toUpper();
        // A word starts after a character that is neither letter nor digit, so an apostrophe or
        // hyphen starts one as well as a space: "SANTA BÁRBARA D'OESTE" becomes "Santa Bárbara
        // D'Oeste".
        inicio = !c.isLetterOrNumber();
    }
    return t.toUtf8();
}
bool em(const QByteArray &v, std::initializer_list<const char *> lista)
{
    for (const char *c : lista)
        if (v == c)
            return true;
    return false;
}

QByteArray piso(bench::RawTx2 &raw)
{
    const std::vector<QVariant> cupom{1};
    raw.command("BEGIN");
    // The left joins keep the coupon's row when a company, customer or town is absent; those
    // columns then come back NULL. The text below addresses columns by position, from 0 for
    // CHAVE_ACESSO to 45 for NFCE_IMPRESSORA, so a column added anywhere but at the end shifts the
    // numbers used with v and nulo.
    const bench::RawRows h = raw.query(
        "SELECT C.CHAVE_ACESSO, C.SENHA_CHAVE_ACESSO, C.ID_CUPOM, C.CODIGO_MODELO_DOCUMENTO, C.SERIE, C.NUMERO_CUPOM, "
        "TO_CHAR(C.DATA_EMISSAO, 'YYYY-MM-DD') || 'T' || TO_CHAR(C.DATA_EMISSAO, 'HH24:MI:SS'), C.TIPO_EMISSAO_NFCE, C.CPF, C.OBSERVACOES, "
        "C.VALOR_TROCO, C.EMAIL, C.ID_PROPRIEDADE_RURAL, C.INSCRICAO_ESTADUAL, "
        "E.CNPJ, E.RAZAO_SOCIAL, E.NOME_FANTASIA, E.ENDERECO, E.NUMERO, E.BAIRRO, E.CEP, E.TELEFONE, E.INSCRICAO_ESTADUAL, E.REGIME_TRIBUTARIO, "
        "CIE.CODIGO_IBGE, CIE.NOME, CIE.UF, P.VERSAO_XML_NFCE, P.VERSAO_XML, P.IDENTIFICACAO_AMBIENTE_NFCE, P.CNPJ_RESP_TECNICO, "
        "CLI.NOME, CLI.ENDERECO, CLI.NUMERO, CLI.BAIRRO, CLI.CEP, CLI.TELEFONE, CLI.TIPO, CLI.SUFRAMA, CLI.INSCRICAO_ESTADUAL, "
        "CD.CODIGO_IBGE, CD.NOME, CD.UF, M.CODIGO, PDV.FORMA_IMPRESSAO, PDV.NFCE_IMPRESSORA "
        "FROM NOVRA_PDV.CUPOM C LEFT JOIN NOVRA_PDV.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA "
        "LEFT JOIN NOVRA_PDV.CEP CE ON CE.CEP = E.CEP LEFT JOIN NOVRA_PDV.CIDADE CIE ON CIE.CODIGO_CIDADE = CE.CODIGO_CIDADE "
        "LEFT JOIN NOVRA_PDV.PARAMETROS P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA "
        "LEFT JOIN NOVRA_PDV.CLIENTE CLI ON CLI.CODIGO_CLIENTE = C.CODIGO_CLIENTE LEFT JOIN NOVRA_PDV.CEP CC ON CC.CEP = CLI.CEP "
        "LEFT JOIN NOVRA_PDV.CIDADE CD ON CD.CODIGO_CIDADE = CC.CODIGO_CIDADE "
        "LEFT JOIN NOVRA_PDV.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = C.ID_MODELO_DOCUMENTO_EFD "
        "LEFT JOIN NOVRA_PDV.PDV PDV ON PDV.SEQUENCIAL_PDV = C.SEQUENCIAL_PDV WHERE C.ID_CUPOM = $1",
        cupom);
    // The order decides the item numbers written later; ID_CUPOM_ITEM breaks ties between equal
    // SEQUENCIAL_INS. These columns too are read by position, with 16 the item's total and 9 its
    // ICMS_CST.
    const bench::RawRows it = raw.query(
        "SELECT I.CODIGO_PRODUTO, P.CODIGO_BARRAS, P.DESCRICAO, P.UNIDADE, CF.NCM, CF.CEST, N.CFOP, N.CODIGO_NATUREZA, N.DESCRICAO, "
        "I.ICMS_CST, I.ICMS_ORIGEM, I.ICMS_MODALIDADE, I.PIS_CST, I.COFINS_CST, I.QUANTIDADE, I.VALOR_UNITARIO, I.VALOR_TOTAL, I.ICMS_BASE, "
        "I.ICMS_ALIQUOTA, I.ICMS_VALOR, I.PIS_BASE, I.PIS_ALIQUOTA, I.PIS_VALOR, I.COFINS_BASE, I.COFINS_ALIQUOTA, I.COFINS_VALOR, "
        "I.VALOR_TRIBUTOS_APROXIMADO, I.VALOR_TOTAL_TRIBUTOS, I.IPI_CST, I.ICMS_REDUCAO, I.VALOR_DESCONTO, I.VALOR_DESCONTO_VENDA, "
        "I.VALOR_ACRESCIMO, I.VALOR_ACRESCIMO_VENDA, I.VALOR_DESONERACAO_BENEFICIO, I.ICMS_ST_BASE, I.ICMS_ST_VALOR, I.IPI_VALOR "
        "FROM NOVRA_PDV.CUPOM_ITEM I LEFT JOIN NOVRA_PDV.PRODUTO P ON P.CODIGO_PRODUTO = I.CODIGO_PRODUTO "
        "LEFT JOIN NOVRA_PDV.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL "
        "LEFT JOIN NOVRA_PDV.NATUREZA_OPERACAO N ON N.CODIGO_NATUREZA = I.CODIGO_NATUREZA WHERE I.ID_CUPOM = $1 "
        "ORDER BY I.SEQUENCIAL_INS, I.ID_CUPOM_ITEM",
        cupom);
    // The terminal data is a left join, so manual receipts stay in the result with NULL in those
    // columns. The operator's own description takes precedence over the name the terminal
    // recorded, and UPPER lets the card brand be found by a plain substring search.
    const bench::RawRows rec = raw.query(
        "SELECT R.ORIGEM, F.CODIGO_FORMA_PGTO_SEFAZ, R.VALOR, T.TIPO_OPERACAO, T.PROTOCOLO_AUTORIZACAO, UPPER(COALESCE(O.DESCRICAO, T.NOME_ADMINISTRADORA)) "
        "FROM NOVRA_PDV.CUPOM_RECEBIMENTO R LEFT JOIN NOVRA_PDV.FORMA_PAGAMENTO F ON F.ID_FORMA_PAGAMENTO = R.ID_FORMA_PAGAMENTO "
        "LEFT JOIN NOVRA_PDV.CUPOM_RECEBIMENTO_TEF T ON T.ID_CUPOM_RECEBIMENTO = R.ID_CUPOM_RECEBIMENTO "
        "LEFT JOIN NOVRA_PDV.CARTAO_OPERADORA O ON O.ID_CARTAO_OPERADORA = R.ID_CARTAO_OPERADORA WHERE R.ID_CUPOM = $1 "
        "ORDER BY R.ID_CUPOM_RECEBIMENTO",
        cupom);
    // The technical notes of the model: none of 2020.006 1.10 or 1.20 in force here, so no
    // intermediary indicator and no payment description.
    const bench::RawRows notas = raw.query(
        "SELECT VERSAO FROM NOVRA_PDV.NOTA_TECNICA_VIGENCIA WHERE CODIGO_NOTA_TECNICA = '2020.006' AND MODELO_DOCUMENTO = '65' AND VERSAO > 1");
    raw.command("COMMIT");
    // Must come before the first use of v and nulo, which read row 0 without checking that it
    // exists.
    if (h.rows() != 1 || notas.rows() != 0)
        throw std::runtime_error("the floor writes one coupon of 2020.006 1.00 only");
    auto v = [&](int c) { return h.at(0, c); };
    auto nulo = [&](int c) { return h.isNull(0, c); };
    // Each condition closes a branch the text below does not write: another model or layout, a
    // rural property, a customer not of type F, a document of 14 or more characters or all zeros,
    // a regime other than 3. The loaded coupon passes with '65', '4.00', 'F', an 11-digit CPF and
    // regime 3.
    if (v(3) != "65" || v(28).left(1) != "4" || !nulo(12) || v(37) != "F" || v(8).size() >= 14 || v(8) == "00000000000" || v(23) != "3")
        throw std::runtime_error("the floor writes an NFC-e of layout 4 to a person by CPF, of the normal regime");

    QByteArray t;
    // Only a starting capacity that saves early reallocations; the buffer grows past it when the
    // coupon needs more.
    t.reserve(64 * 1024);
    // Skips the line for a null byte array but still writes one for an empty array that is not
    // null, so callers test nulo themselves where a column's NULL must drop the tag.
    auto tag = [&](const char *nome, const QByteArray &x) {
        if (!x.isNull())
            bench::tx2Tag(t, nome, x);
    };
    // The header query formats the emission time without a zone; this suffix completes it in
    // DHEMI_B09.
    const QByteArray zona = bench::sessionZone();
    // The nature of the largest sum of the items.
    std::map<QByteArray, std::pair<double, QByteArray>> naturezas;
    for (int i = 0; i < it.rows(); ++i) {
        // Sums VALOR_TOTAL per nature code; the description kept is that of the last item with the
        // code.
        auto &n = naturezas[it.at(i, 7)];
        n.first += it.at(i, 16).toDouble();
        n.second = it.at(i, 8);
    }
    QByteArray natureza;
    // Starting below zero lets a nature whose items sum to 0 still be chosen. On equal sums the
    // strict comparison keeps the first code in the map's byte order. The loaded items all fall
    // under 5102, which gives "5102 VENDA".
    double maior = -1;
    for (const auto &[k, n] : naturezas)
        if (n.first > maior) {
            maior = n.first;
            natureza = (k + ' ' + n.second).left(60);
        }
    t += "INCLUIR\r\n";
    tag("ID_A03", "NFCE" + v(0));
    tag("VERSAO_A02", v(27));
    // The first two digits of the IBGE town code are the state's: 1702109 gives 17.
    tag("CUF_B02", v(24).left(2));
    // Falls back to the coupon's id when no SENHA_CHAVE_ACESSO is stored, as with the loaded
    // coupon, which writes 1.
    tag("CNF_B03", nulo(1) ? v(2) : v(1));
    tag("NATOP_B04", natureza);
    tag("MOD_B06", v(3));
    tag("SERIE_B07", v(4));
    tag("NNF_B08", v(5));
    tag("DHEMI_B09", v(6) + zona);
    tag("TPNF_B11", "1");
    tag("IDDEST_B11A", "1");
    tag("CMUNFG_B12", v(24));
    tag("TPIMP_B21", "4");
    tag("TPEMIS_B22", v(7));
    // The access key has 44 digits and the last, at index 43, is its check digit.
    tag("CDV_B23", v(0).mid(43, 1));
    tag("TPAMB_B24", v(29));
    tag("FINNFE_B25", "1");
    tag("INDFINAL_B25A", "1");
    tag("INDPRES_B25B", "1");
    tag("PROCEMI_B26", "0");
    tag("VERPROC_B27", "000");
    const QByteArray cnpj = bench::digits(v(14));
    // Pads on the left to 14 digits; the max keeps the count of zeros from going negative when the
    // number is longer, which then passes unchanged.
    tag("CNPJ_C02", QByteArray(std::max<qsizetype>(0, 14 - cnpj.size()), '0') + cnpj);
    tag("XNOME_C03", v(15));
    if (!nulo(16))
        tag("XFANT_C04", v(16));
    tag("XLGR_C06", v(17).trimmed());
    // A missing or blank number is written as "SN" for the company but as "S/N" for the customer
    // further down; the difference is part of the compared text.
    tag("NRO_C07", v(18).trimmed().isEmpty() ? QByteArray("SN") : v(18).trimmed());
    tag("XBAIRRO_C09", v(19));
    tag("CMUN_C10", v(24));
    tag("XMUN_C11", v(25));
    tag("UF_C12", v(26));
    // replace changes the array in place, so it works on a copy of the column.
    tag("CEP_C13", QByteArray(v(20)).replace('-', ""));
    tag("CPAIS_C14", "1058");
    tag("XPAIS_C15", "BRASIL");
    // Padding to 12 and dropping the first character leaves 11: a ten-digit number gets one
    // leading zero, and an eleven-digit one comes out as it was.
    if (!nulo(21))
        tag("FONE_C16", codigo(bench::digits(v(21)), 12).mid(1));
    tag("IE_C17", bench::digits(v(22)));
    tag("CRT_C21", v(23));
    tag("CPF_E03", v(8));
    // In environment 2 the customer's name gives way to the fixed homologation notice; the
    // description of the first item is replaced in the same manner below.
    tag("XNOME_E04", v(29) == "2" ? QByteArray("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL") : v(31));
    tag("XLGR_E06", v(32).trimmed());
    tag("NRO_E07", v(33).trimmed().isEmpty() ? QByteArray("S/N") : v(33).trimmed());
    tag("XBAIRRO_E09", v(34));
    tag("CMUN_E10", v(40));
    // Only the customer's town is recapitalised; the company's goes out as stored.
    tag("XMUN_E11", capitalizado(v(41)));
    tag("UF_E12", v(42));
    tag("CEP_E13", QByteArray(v(35)).replace('-', ""));
    tag("CPAIS_E14", "1058");
    tag("XPAIS_E15", "BRASIL");
    if (!nulo(36))
        tag("FONE_E16", codigo(bench::digits(v(36)), 12).mid(1));
    tag("INDIEDEST_E16A", "9");
    if (!nulo(38))
        tag("ISUF_E18", v(38));
    if (!nulo(9))
        tag("INFCPL_Z03", v(9));
    // The sums stay unrounded doubles and are rounded once, when written.
    double desoneracao = 0, baseIcms = 0, icms = 0, baseSt = 0, st = 0, produtos = 0, ipi = 0, pis = 0, cofins = 0, outros = 0, descontos = 0,
           aproximados = 0, tributos = 0;
    const auto num = [&](int i, int c) { return it.at(i, c).toDouble(); };
    for (int i = 0; i < it.rows(); ++i) {
        const QByteArray cst = it.at(i, 9);
        // The two lists decide whether an item's ICMS and ST amounts count in the totals. The
        // loaded '000' is in the first and not in the second, so 300 items give an ICMS base of
        // 3750.00, an ICMS of 450.00 and no ST.
        const bool comBase = em(cst, {"000", "010", "020", "051", "070", "090", "100", "110", "120", "151", "170", "190", "200", "210", "220", "251",
                                      "270", "290", "900"});
        const bool comSt = em(cst, {"010", "030", "070", "090", "110", "130", "170", "190", "201", "202", "210", "230", "270", "290", "900"});
        desoneracao += num(i, 34);
        if (comBase) {
            baseIcms += num(i, 17);
            icms += num(i, 19);
        }
        if (comSt) {
            baseSt += num(i, 35);
            st += num(i, 36);
        }
        produtos += num(i, 16);
        ipi += num(i, 37);
        pis += num(i, 22);
        cofins += num(i, 25);
        outros += num(i, 32) + num(i, 33);
        descontos += num(i, 30) + num(i, 31);
        aproximados += num(i, 26);
        tributos += num(i, 27);
    }
    tag("VICMSDESON_W04A", valor(desoneracao, 2));
    tag("VFCP_W04H", "0.00");
    tag("VBC_W03", baseIcms == 0 ? QByteArray("0.00") : valor(baseIcms, 2));
    tag("VICMS_W04", valor(icms, 2));
    tag("VBCST_W05", valor(baseSt, 2));
    tag("VST_W06", valor(st, 2));
    tag("VFCPST_W06A", "0.00");
    tag("VFCPSTRET_W06B", "0.00");
    tag("VPROD_W07", valor(produtos, 2));
    tag("VII_W11", valor(ipi, 2));
    tag("VIPI_W12", valor(ipi, 2));
    tag("VIPIDEVOL_W12A", "0.00");
    tag("VPIS_W13", valor(pis, 2));
    tag("VCOFINS_W14", valor(cofins, 2));
    tag("VOUTRO_W15", valor(outros, 2));
    tag("VDESC_W10", descontos == 0 ? QByteArray("0.00") : valor(descontos, 2));
    // ICMS, PIS and COFINS are not added, as only ST, surcharges and IPI raise the total above the
    // products less discounts. The loaded coupon of 300 items gives 3750.00.
    tag("VNF_W16", valor(produtos - descontos + st + outros + ipi, 2));
    // The choice between the two tax columns is made here on the coupon's sums, while VTOTTRIB_M02
    // makes it item by item.
    tag("VTOTTRIB_W16A", valor(aproximados > 0 ? aproximados : tributos, 2));
    tag("VICMSDESON_W04A", valor(desoneracao, 2));
    tag("VFCP_W04H", "0.00");
    tag("VFRETE_W08", "0.00");
    tag("VSEG_W09", "0.00");
    tag("MODFRETE_X02", "9");
    for (int i = 0; i < it.rows(); ++i) {
        const QByteArray cst = it.at(i, 9);
        // Plays the same part for items as the header check: the lines below have no branch for
        // other tax codes, IPI, reductions, discounts, surcharges or relief, so such an item stops
        // the run.
        if (cst != "000" || !it.isNull(i, 28) || num(i, 29) != 0 || num(i, 30) + num(i, 31) != 0 || num(i, 32) + num(i, 33) != 0 || num(i, 34) > 0 ||
            !em(it.at(i, 12), {"01", "02"}) || !em(it.at(i, 13), {"01", "02"}))
            throw std::runtime_error("the floor writes items of ICMS 000, PIS and COFINS 01 or 02, without IPI, reduction, discount or surcharge");
        t += "INCLUIRITEM\r\n";
        // Counts from 1 in the query's order and does not use SEQUENCIAL_INS, so gaps in that
        // column leave none here.
        tag("NITEM_H02", QByteArray::number(i + 1));
        tag("CEAN_I03", it.at(i, 1));
        tag("CPROD_I02", it.at(i, 0));
        tag("XPROD_I04", i == 0 && v(29) == "2" ? QByteArray("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL") : it.at(i, 2));
        // The code "99" is kept short; codigo would turn it into 00000099.
        tag("NCM_I05", it.at(i, 4).trimmed() == "99" ? QByteArray("99") : codigo(it.at(i, 4), 8));
        if (!it.isNull(i, 5))
            tag("CEST_I05C", codigo(it.at(i, 5), 7));
        tag("CFOP_I08", it.at(i, 6));
        tag("UCOM_I09", it.at(i, 3));
        tag("QCOM_I10", valor(it.at(i, 14), 4));
        tag("VUNCOM_I10A", valor(it.at(i, 15), 2));
        tag("VPROD_I11", valor(it.at(i, 16), 2));
        tag("CEANTRIB_I12", it.at(i, 1));
        tag("UTRIB_I13", it.at(i, 3));
        tag("QTRIB_I14", valor(it.at(i, 14), 4));
        tag("VUNTRIB_I14A", valor(it.at(i, 15), 2));
        // Origin 9 is written as 0, and a NULL origin leaves the line out.
        if (!it.isNull(i, 10))
            tag("ORIG_N11", it.at(i, 10) == "9" ? QByteArray("0") : it.at(i, 10));
        tag("CST_N12", "00");
        if (!it.isNull(i, 11))
            tag("MODBC_N13", it.at(i, 11));
        tag("VBC_N15", valor(it.at(i, 17), 2));
        tag("PICMS_N16", valor(it.at(i, 18), 2));
        tag("VICMS_N17", valor(it.at(i, 19), 2));
        tag("CST_Q06", it.at(i, 12));
        tag("VBC_Q07", valor(it.at(i, 20), 2));
        tag("PPIS_Q08", valor(it.at(i, 21), 2));
        tag("VPIS_Q09", valor(it.at(i, 22), 2));
        tag("CST_S06", it.at(i, 13));
        tag("VBC_S07", valor(it.at(i, 23), 2));
        tag("PCOFINS_S08", valor(it.at(i, 24), 2));
        tag("VCOFINS_S11", valor(it.at(i, 25), 2));
        tag("INDTOT_I17B", "1");
        tag("VTOTTRIB_M02", valor(num(i, 26) > 0 ? num(i, 26) : num(i, 27), 2));
        t += "SALVARITEM\r\n";
    }
    // The receipts in their order: those of the terminal (a card sale) and the manual ones.
    for (int r = 0; r < rec.rows(); ++r) {
            const bool terminal = rec.at(r, 0) == "T";
            // A terminal receipt is written only when its operation is CRT, so one without a TEF
            // row is skipped; a manual one needs origin M or none. Other origins write nothing.
            if (terminal ? rec.at(r, 3) != "CRT" : !(rec.isNull(r, 0) || rec.at(r, 0) == "M"))
                continue;
            const QByteArray forma = rec.at(r, 1);
            t += "INCLUIRPARTE=YA\r\n";
            tag("TPAG_YA02", forma);
            // The stored amount of a cash receipt is net of change, so the change is added back:
            // 10 with a change of 1 is written as 11.00. A card receipt stays at 10.00.
            tag("VPAG_YA03", valor(rec.at(r, 2).toDouble() + (forma == "01" ? v(10).toDouble() : 0), 2));
            // Card payments state whether they went through the terminal, 1, or were entered by
            // hand, 2; manual cash has no such line.
            if (terminal || forma == "03" || forma == "04")
                tag("TPINTEGRA_YA04A", terminal ? "1" : "2");
            if (terminal) {
                const QByteArray b = rec.at(r, 5);
                // The first brand found wins and an unknown or missing name becomes 99; the loaded
                // 'VISA' gives 01.
                tag("TBAND_YA06", b.contains("VISA") ? "01" : b.contains("MASTERCARD") ? "02" : "99");
                tag("CAUT_YA07", rec.at(r, 4));
            }
            if (forma == "01")
                tag("VTROCO_YA09", valor(v(10), 2));
            t += "SALVARPARTE=YA\r\n";
        }
    if (v(44).toUpper() == "E" && !nulo(45) && !v(45).trimmed().isEmpty())
        tag("Impressora", v(45).trimmed());
    if (!nulo(11) && !v(11).trimmed().isEmpty())
        throw std::runtime_error("the floor writes no e-mail lines");
    // No line break follows, because the job's text is its lines joined by breaks and so has none
    // at its end either.
    t += "SALVAR";
    return t;
}

bool mede(const bench::Options &o)
{
    const int itens = o.small ? 30 : 300;
    // Database and rows are created anew in each call, so a second run on another server starts
    // without anything left from the first.
    bench::Modulo modulo;
    TestDatabase &database = modulo.database;
    // The host's coupon connection is its own connection here.
    DBXSync(nullptr, database.host().Handle());
    carrega(database, itens);
    bench::RawTx2 raw(database);

    auto *f = CreateForm<TF_eDoc>();
    f->setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, 10, TOrigemEnvio_Log::oeGerenciadoreDOC);
    f->lblAmbiente->SetCaption(QStringLiteral("Produção"));
    std::vector<QByteArray> job(1);
    const bool ok = bench::pairedTexts(
        o, QStringLiteral("coupon TX2 %1 items, %2 receipts").arg(itens).arg(kRecebimentos), "raw reads and text", job,
        [&](std::vector<QByteArray> &textos) {
            // A new TNFCe for each run, so lines of an earlier run cannot pile up in the text.
            TNFCe c;
            c.id_NFCe = 1;
            f->gerarTX2NFCe(c, nullptr);
            textos[0] = c.NFCe.join(QStringLiteral("\r\n")).toUtf8();
        },
        [&] { return std::vector<QByteArray>{piso(raw)}; });
    delete f;
    // The host's handle is let go while modulo, which holds the database, still exists; it is
    // destroyed when the function returns.
    DBXSync(nullptr, nullptr);
    // Equal texts alone would not show that both are complete, so the job's text must also hold
    // one block for each loaded item and receipt.
    return ok && job[0].count("INCLUIRITEM") == itens && job[0].count("INCLUIRPARTE=YA") == kRecebimentos;
}

}  // namespace

int main(int argc, char **argv) { return bench::tx2Main(argc, argv, mede); }
