// The NF-e text field by field: the document views give the header and item fields in the order
// of the layout lists; a taxed interstate sale to a final consumer (vehicle and trailer, ST, FCP,
// IPI, PIS and COFINS, destination-state share, an import declaration, an export item, two
// references) and a value-only return written line by line as the rules of the text say; the
// offset of the company's state at each moment.
#include "Tx2Fixture.h"

#include <QTimeZone>

#include <cmath>
#include <map>

namespace {

// The header and item fields of the text, in the layout's order.
const char *const kCamposNota =
    "versao_A02, ID_A03, cUF_B02, cNF_B03, natOp_B04, indPag_B05, mod_B06, serie_B07, nNF_B08, dEmi_B09, dhEmi_B09, dSaiEnt_B10, dhSaiEnt_B10, "
    "hSaiEnt_B10a, tpNF_B11, cMunFG_B12, tpImp_B21, tpEmis_B22, cDV_B23, tpAmb_B24, finNFe_B25, indFinal_B25a, indPres_B25b, indIntermed_b25c, "
    "procEmi_B26, verProc_B27, dhCont_B28, xJust_B29, CNPJ_C02, CPF_C02a, xNome_C03, xFant_C04, xLgr_C06, nro_C07, xCpl_C08, xBairro_C09, "
    "cMun_C10, xMun_C11, UF_C12, CEP_C13, cPais_C14, xPais_C15, fone_C16, IE_C17, IEST_C18, CRT_C21, CNPJ_E02, CPF_E03, idEstrangeiro_E03a, "
    "xNome_E04, indIEDest_E16a, xLgr_E06, nro_E07, xCpl_E08, xBairro_E09, cMun_E10, xMun_E11, UF_E12, CEP_E13, cPais_E14, xPais_E15, fone_E16, "
    "IE_E17, ISUF_E18, email_E19, vBC_W03, vICMS_W04, vICMSDeson_W04a, vBCST_W05, vST_W06, vFCPST_W06a, vFCPSTRet_W06b, vProd_W07, vFrete_W08, "
    "vSeg_W09, vDesc_W10, vII_W11, vIPI_W12, vIPIDevol_W12a, vPIS_W13, vCOFINS_W14, vOutro_W15, vNF_W16, vTotTrib_W16a, modFrete_X02, CNPJ_X04, "
    "CPF_X05, xNome_X06, IE_X07, xEnder_X08, xMun_X09, UF_X10, placa_X19, UF_X20, RNTC_X21, placa_X23, UF_X24, qVol_X27, esp_X28, marca_X29, "
    "pesoL_X31, pesoB_X32, nLacre_X34, infCpl_Z03, impressora, idDest_B11a, vFCPUFDest_W04c, vICMSUFDest_W04e, vICMSUFRemet_W04g, vFCP_W04h, "
    "vServ_X12, vBCRet_X13, pICMSRet_X14, vICMSRet_X15, CFOP_X16, cMunFG_X17, CNPJ_ZD02, XCONTATO_ZD04, EMAIL_ZD05, FONE_ZD06, idCSRT_ZD08, "
    "hashCSRT_ZD09";
// The suffix after the underscore is part of the name and keeps equal tags apart: vBC_N15,
// vBC_O10, vBC_P02, vBC_Q07 and vBC_S07 are five fields. Adjacent literals are joined by the
// language, so a line must end in a comma or two names would run into one.
const char *const kCamposItem =
    "nItem_H02, cProd_I02, cEAN_I03, cBarra_I03a, xProd_I04, NCM_I05, CEST_I05c, indEscala_I05d, CNPJFab_I05e, cBenef_I05f, EXTIPI_I06, CFOP_I08, "
    "uCom_I09, qCom_I10, vUnCom_I10a, vProd_I11, cEANTrib_I12, cBarraTrib_I71, uTrib_I13, qTrib_I14, vUnTrib_I14a, vFrete_I15, vSeg_I16, "
    "vDesc_I17, vOutro_I17a, indTot_I17b, infAdProd_V01, orig_N11, CST_N12, modBC_N13, vBC_N15, pICMS_N16, vICMS_N17, vBCFCP_N17a, pFCP_N17b, "
    "vFCP_N17c, vBCFCPST_N23a, pFCPST_N23b, vFCPST_N23d, pST_N26a, vICMSSubstituto_N26b, vBCFCPSTRet_N27a, pFCPSTRet_N27b, vFCPSTRet_N27d, "
    "vICMSDeson_N28a, modBCST_N18, pMVAST_N19, vBCST_N21, pICMSST_N22, vICMSST_N23, pRedBC_N14, pRedBCST_N20, motDesICMS_N28, VICMSOP_N16A, "
    "PDIF_N16B, VICMSDIF_N16C, vBCSTRet_N26, vICMSSTRet_N27, vBCSTDest_N31, vICMSSTDest_N32, vICMSDeson_N27a, CSOSN_N12a, pCredSN_N29, "
    "vCredICMSSN_N30, cEnq_O06, CST_O09, vBC_O10, pIPI_O13, vIPI_O14, vBC_P02, vDespAdu_P03, vII_P04, vIOF_P05, CST_Q06, vBC_Q07, pPis_Q08, "
    "vPIS_Q09, qBCProd_Q10, vAliqProd_Q11, CST_S06, vBC_S07, pcofins_S08, vcofins_S11, qBCProd_S09, vAliqProd_S10, cProdANP_L102, UFCons_L120, "
    "vTotTrib_M02, UFCons_LA06, cProdANP_LA02, descANP_LA03, nRECOPI_LB01, vBCUFDest_NA03, vBCFCPUfDest_NA04, pFCPUFDest_NA05, "
    "pICMSUFDest_NA07, pICMSInter_NA09, pICMSInterPart_NA11, vFCPUFDest_NA13, vICMSUFDest_NA15, vICMSUFRemet_NA17, xPED_I30, nItemPed_I31, "
    "xPED_I60, nItemPed_I61";

// Turns a list constant into comparable column names: "ID_A03, cUF_B02" becomes ID_A03 and
// CUF_B02. Upper case is needed because the constants keep the layout's mixed case while the
// view's columns are compared in capitals.
QStringList lista(const char *nomes)
{
    QStringList l;
    for (const QString &n : QString::fromLatin1(nomes).split(QLatin1Char(',')))
        l << n.trimmed().toUpper();
    return l;
}

// Money as the text writes it: two decimals and a point.
QString m2(double v) { return QString::number(v, 'f', 2); }

// Adds one writer and two helpers to the text fixture: insereItem() stores a row, soma() works out
// an expected total from the same rows, and ate() cuts the item section out of the lines that
// texto() returns.
class Tx2Campos : public Tx2Fixture {
protected:
    // One NF-e item as the billing stored it: its columns and values.
    using Item = std::map<QString, QVariant>;

    // Builds the INSERT from the columns present in the map, so an absent column is left to the
    // table's default. An item with just NCM gives "(ID_NOTA_FISCAL, NCM) VALUES (:nota, :NCM)".
    // Values travel as binds, which keeps quotes, accents and line breaks whole; column names are
    // pasted into the SQL and must be real ones.
    void insereItem(int nota, const Item &item)
    {
        QStringList colunas{QStringLiteral("ID_NOTA_FISCAL")}, binds{QStringLiteral(":nota")};
        QVariantMap valores{{QStringLiteral("nota"), nota}};
        for (const auto &[coluna, valor] : item) {
            // Both lists grow in the same pass, so column and bind stay paired whatever order the
            // map gives.
            colunas << coluna;
            binds << QLatin1Char(':') + coluna;
            valores.insert(coluna, valor);
        }
        host(QStringLiteral("INSERT INTO NOVRA_NFE.ITEM_NOTA (%1) VALUES (%2)").arg(colunas.join(", "), binds.join(", ")), valores);
    }

    // Adds one column over the items; an item without it counts as zero. BASE_ICMS is 1000 and 500
    // in the first two items of the interstate sale and missing in the third, so the sum is 1500.
    static double soma(const std::vector<Item> &itens, const char *coluna)
    {
        double s = 0;
        for (const Item &i : itens)
            if (auto it = i.find(QString::fromLatin1(coluna)); it != i.end())
                s += it->second.toDouble();
        // Decimal fractions are not exact in a double. Rounding to cents removes what the
        // additions leave behind before the value is stored or printed.
        return std::round(s * 100) / 100;
    }

    // The lines from `de` up to the last "SALVARITEM".
    static QStringList ate(const QStringList &l, const QString &de, const QString &ultimo)
    {
        // First start and last end: with three items the slice runs from the first INCLUIRITEM to
        // the third SALVARITEM, including the parts nested between them.
        const int a = int(l.indexOf(de)), b = int(l.lastIndexOf(ultimo));
        // A missing marker has index -1. Either one leads to an empty list, which then fails the
        // comparison, instead of a slice taken from a wrong position.
        return a < 0 || b < a ? QStringList() : l.mid(a, b - a + 1);
    }
};

// Checks the column order of the views themselves, without a note: the text follows that order, so
// a column moved in a view would move a line of the text.
TEST_F(Tx2Campos, ViewsGiveTheLayoutFieldsInOrder)
{
    for (const auto &[vista, nomes, chave] : {std::tuple{"NOVRA_NFE.VW_NFE2", kCamposNota, "ID_NOTA"},
                                               std::tuple{"NOVRA_NFE.VW_ITEM_NFE2", kCamposItem, "ID_ITEM_NOTA"}}) {
        // The false condition returns no rows but still describes the columns, which is what is
        // compared here.
        const db::ExecResult r = host(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(QString::fromLatin1(vista)));
        const QStringList esperadas = lista(nomes);
        QStringList lidas;
        // Reads one column past the list, the row key, and stops there; columns that a view may
        // have further on do not matter.
        for (size_t i = 0; i < r.result.columns.size() && lidas.size() < esperadas.size() + 1; ++i)
            lidas << r.result.columns[i].name.toUpper();
        // An ASSERT, because last() below must not be called on an empty list.
        ASSERT_EQ(lidas.size(), esperadas.size() + 1) << vista;
        EXPECT_EQ(lidas.mid(0, esperadas.size()), esperadas) << vista;
        // The row key follows the fields, as the tag queries keep it last.
        EXPECT_EQ(lidas.last(), QString::fromLatin1(chave)) << vista;
    }
    // Guards the constants themselves: a name dropped from a list by an edit, or two names run
    // together, changes the count even if the view was changed to match.
    EXPECT_EQ(lista(kCamposNota).size(), 122);
    EXPECT_EQ(lista(kCamposItem).size(), 105);
}

// Covers the three sources of an offset: the state's time zone, its fixed offset, and the usual
// -03:00 when neither is there. The moment is an argument because a zone can give two offsets in
// one year.
TEST_F(Tx2Campos, OffsetOfTheStateAtThatMoment)
{
    host("INSERT INTO NOVRA_MAT.ESTADO (UF, NOME, ZONA_HORARIA) VALUES ('MT', 'Mato Grosso', 'America/Cuiaba')");
    host("INSERT INTO NOVRA_MAT.ESTADO (UF, NOME, ZONA_HORARIA) VALUES ('SP', 'São Paulo', 'America/Sao_Paulo')");
    host("INSERT INTO NOVRA_MAT.ESTADO (UF, NOME, FUSO_HORARIO) VALUES ('AC', 'Acre', '-05:00')");
    TF_eDoc *f = abaRomaneio();
    const QDateTime dezembro(QDate(2026, 12, 10), QTime(8, 30));
    EXPECT_EQ(f->fusoHorario("MT", dezembro), "-04:00");
    EXPECT_EQ(f->fusoHorario("SP", dezembro), "-03:00");
    EXPECT_EQ(f->fusoHorario("AC", dezembro), "-05:00");  // a state without zone: its fixed offset
    EXPECT_EQ(f->fusoHorario("TO", dezembro), "-03:00");  // no row at all
    // Summer time of 2018 began on 4 November in both states, when the zone database has it.
    const QTimeZone sp("America/Sao_Paulo");
    // Noon on the 3rd and on the 5th lie clear of the change itself. A machine whose zone data
    // lacks the 2018 rule does not give -7200 seconds here and skips the four checks instead of
    // failing.
    if (sp.offsetFromUtc(QDateTime(QDate(2018, 11, 5), QTime(12, 0), sp)) == -2 * 3600) {
        EXPECT_EQ(f->fusoHorario("SP", QDateTime(QDate(2018, 11, 3), QTime(12, 0))), "-03:00");
        EXPECT_EQ(f->fusoHorario("SP", QDateTime(QDate(2018, 11, 5), QTime(12, 0))), "-02:00");
        EXPECT_EQ(f->fusoHorario("MT", QDateTime(QDate(2018, 11, 3), QTime(12, 0))), "-04:00");
        EXPECT_EQ(f->fusoHorario("MT", QDateTime(QDate(2018, 11, 5), QTime(12, 0))), "-03:00");
    }
    // The note of a company in Mato Grosso carries its offset on both date-times.
    notaCompleta(1, 604, QString::fromLatin1(kChave));
    // Changed after the note is stored: the offset comes from the company's state when the text is
    // written, not from the note.
    host("UPDATE NOVRA_FIS.EMPRESA SET UF = 'MT'");
    const QStringList l = texto(1);
    EXPECT_TRUE(l.contains("DHEMI_B09=2026-12-10T08:30:00-04:00"));
    EXPECT_TRUE(l.contains("DHSAIENT_B10=2026-12-10T09:00:00-04:00"));
}

// The note of a taxed interstate sale to a final consumer, written as the field list and its rules
// say: each field in the list's order, null ones left out, and the totals the sums of the items.
TEST_F(Tx2Campos, TaxedInterstateSaleToAFinalConsumerLineByLine)
{
    // The expected header is partly cut from this key of 44 digits: the state is the first 2 and
    // the check digit the last. The numeric code starts at 35, after state 2, year and month 4,
    // CNPJ 14, model 2, series 3, number 9 and emission type 1.
    const QString chave = QString::fromLatin1(kChave);
    // Stored before the statements below, since an UPDATE changes just the rows that are already
    // there.
    nota(20, 620, "D");
    for (const char *sql : {
             "UPDATE NOVRA_FIS.EMPRESA SET COMPLEMENTO = 'Galpao 2'",
             "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, TIPO_PESSOA, CIDADE, UF, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, CEP, "
             "FONE, CODIGO_MUNICIPIO_IBGE, INDICADOR_IE, EMAIL_NFE) VALUES (20, 'Maria Consumidora', '123.456.789-09', 'F', 'Goiânia', 'GO', "
             "'Rua 10', '50', 'Apto 3', 'Setor Oeste', '74120-000', '(62) 3222-1111', '5208707', 9, 'maria@exemplo.com.br')",
             "INSERT INTO NOVRA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC, INSCRICAO_ESTADUAL, ENDERECO, CIDADE, UF, RNTC) "
             "VALUES (5, 'Transportes Rapido Ltda', '44.555.666/0001-77', '29.555.444-3', 'Av. Tocantins 900', 'Araguaína', 'TO', '12345678')",
             "INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, PLACA_CARRETA, PLACA_CARRETA2) VALUES (100, 1, 'xyz 9e87', NULL)",
             "INSERT INTO NOVRA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, UF_PLACA) VALUES (7, 'XYZ-9E87', 'GO')",
             "UPDATE NOVRA_MAT.NOTA_SAIDA SET PLACA_VEICULO = 'abc-1d23', UF_PLACA = 'TO' WHERE SEQUENCIAL_NOTA_SAIDA = 20",
             "UPDATE NOVRA_VEN.PEDIDO SET OBS_CONT = 'Filial Goiania', PEDIDO_CLIENTE = 'PC-555' WHERE SEQUENCIAL_PEDIDO = 1",
             "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, CODIGO_PRODUTO_CLIENTE, CODIGO_ITEM_PEDIDO_CLIENTE) "
             "VALUES (301, 1, 1, 'CLI-77', '10')",
             "INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_ITEM_PEDIDO) VALUES (201, 20, 301)",
             "INSERT INTO NOVRA_NFE.NOTA_FISCAL_REFERENCIA (ID_NOTA_FISCAL_REFERENCIA, ID_NOTA_FISCAL, TIPO, CODIGO_UF, ANO_MES, CNPJ, MODELO, "
             "SERIE, NUMERO) VALUES (21, 20, 'CE', '17', '2611', '11222333000181', '01', '2', '881')",
             "INSERT INTO NOVRA_NFE.NOTA_FISCAL_REFERENCIA (ID_NOTA_FISCAL_REFERENCIA, ID_NOTA_FISCAL, TIPO, CHAVE_REFERENCIADA) "
             "VALUES (22, 20, 'DV', '17261211222333000181550010000004991000004990')",
         })
        host(QString::fromUtf8(sql));
    // The items as billing stored them; the header totals are worked out from these rows below.
    const std::vector<Item> itens = {
        {{"ID_ITEM_NOTA", 2001}, {"NUMERO_ITEM", 1}, {"CODIGO_PRODUTO", "2001"}, {"DESCRICAO", "LINGUICA TOSCANA"}, {"NCM", "16010000"},
         {"CEST", "1709700"}, {"CFOP", "6401"}, {"UNIDADE", "KG"}, {"QUANTIDADE", 100}, {"VALOR_UNITARIO", 10}, {"VALOR_TOTAL", 1000},
         {"ID_ITEM_SAIDA_PRODUTO", 201}, {"ORIGEM_MERCADORIA", 0}, {"CST_ICMS", "010"}, {"MODALIDADE_BC", 3}, {"BASE_ICMS", 1000},
         {"ALIQUOTA_ICMS", 12}, {"VALOR_ICMS", 120}, {"MODALIDADE_BC_ST", 4}, {"MVA_ST", 40}, {"BASE_ICMS_ST", 1470}, {"ALIQUOTA_ICMS_ST", 18},
         {"VALOR_ICMS_ST", 144.6}, {"BASE_FCP_ST", 1470}, {"ALIQUOTA_FCP_ST", 2}, {"VALOR_FCP_ST", 29.4}, {"CST_IPI", "50"},
         {"BASE_IPI", 1000}, {"ALIQUOTA_IPI", 5}, {"VALOR_IPI", 50}, {"CST_PIS", "01"}, {"BASE_PIS", 1000}, {"ALIQUOTA_PIS", 1.65},
         {"VALOR_PIS", 16.5}, {"CST_COFINS", "01"}, {"BASE_COFINS", 1000}, {"ALIQUOTA_COFINS", 7.6}, {"VALOR_COFINS", 76}},
        {{"ID_ITEM_NOTA", 2002}, {"NUMERO_ITEM", 2}, {"CODIGO_PRODUTO", "2002"}, {"CODIGO_BARRAS", "7891234567895"}, {"DESCRICAO", "PICANHA IMPORTADA"},
         {"NCM", "02013000"}, {"CFOP", "6108"}, {"UNIDADE", "KG"}, {"QUANTIDADE", 50}, {"VALOR_UNITARIO", 10}, {"VALOR_TOTAL", 500},
         {"ORIGEM_MERCADORIA", 1}, {"CST_ICMS", "000"}, {"MODALIDADE_BC", 3}, {"BASE_ICMS", 500}, {"ALIQUOTA_ICMS", 12}, {"VALOR_ICMS", 60},
         {"BASE_FCP", 500}, {"ALIQUOTA_FCP", 2}, {"VALOR_FCP", 10}, {"CST_IPI", "99"}, {"BASE_IPI", 500}, {"ALIQUOTA_IPI", 0}, {"VALOR_IPI", 0},
         {"BASE_II", 450}, {"VALOR_DESPESAS_ADUANEIRAS", 12}, {"VALOR_II", 45}, {"VALOR_IOF", 0}, {"CST_PIS", "06"}, {"CST_COFINS", "06"},
         {"BASE_ICMS_UF_DESTINO", 500}, {"BASE_FCP_UF_DESTINO", 500}, {"ALIQUOTA_FCP_UF_DESTINO", 2}, {"ALIQUOTA_ICMS_UF_DESTINO", 17},
         {"ALIQUOTA_ICMS_INTERESTADUAL", 12}, {"PERCENTUAL_PARTILHA", 100}, {"VALOR_FCP_UF_DESTINO", 10}, {"VALOR_ICMS_UF_DESTINO", 25},
         {"VALOR_ICMS_UF_REMETENTE", 0}},
        {{"ID_ITEM_NOTA", 2003}, {"NUMERO_ITEM", 3}, {"CODIGO_PRODUTO", "2003"}, {"DESCRICAO", "COURO SALGADO"}, {"NCM", "41015000"},
         {"CFOP", "7101"}, {"UNIDADE", "UN"}, {"QUANTIDADE", 20}, {"VALOR_UNITARIO", 10}, {"VALOR_TOTAL", 200}, {"VALOR_SEGURO", 5},
         {"VALOR_OUTROS", 3}, {"ORIGEM_MERCADORIA", 0}, {"CST_ICMS", "041"}, {"CST_PIS", "08"}, {"CST_COFINS", "08"}},
    };
    // Items go in before the import and export rows further down, which refer to items 2002 and
    // 2003.
    for (const Item &i : itens)
        insereItem(20, i);
    // The total of the note: goods, plus substitution with its FCP, insurance, other charges,
    // import tax and IPI.
    const double vProd = soma(itens, "VALOR_TOTAL"), vST = soma(itens, "VALOR_ICMS_ST"), vFCPST = soma(itens, "VALOR_FCP_ST"),
                 vSeg = soma(itens, "VALOR_SEGURO"), vOutro = soma(itens, "VALOR_OUTROS"), vII = soma(itens, "VALOR_II"),
                 vIPI = soma(itens, "VALOR_IPI");
    // Worked out: 1700 + 144.60 + 29.40 + 5 + 3 + 45 + 50 = 1977.00. ICMS, the FCP that is not
    // from substitution, PIS and COFINS are left out of the sum, although the text reports them as
    // totals of their own.
    const double vNF = vProd + vST + vFCPST + vSeg + vOutro + vII + vIPI;
    // The stored 08:30 must be written as 08:30 with -03:00 behind it: the offset is appended and
    // the hour is not shifted. Freight mode 0 is a real value and is written, unlike a null. The
    // gross weight 160.5 checks the three decimals, as 160.500.
    host(QStringLiteral("UPDATE NOVRA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = :chave, NATUREZA_OPERACAO = 'VENDA DE PRODUCAO DO ESTABELECIMENTO', "
                        "DATA_EMISSAO = TO_DATE('10/12/2026 08:30:00', 'DD/MM/YYYY HH24:MI:SS'), "
                        "DATA_SAIDA_ENTRADA = TO_DATE('10/12/2026 09:00:00', 'DD/MM/YYYY HH24:MI:SS'), CODIGO_CLIENTE_DEST = 20, "
                        "SEQUENCIAL_TRANSPORTADORA = 5, MODALIDADE_FRETE = 0, VALOR_TOTAL = :total, PESO_LIQUIDO = 150, PESO_BRUTO = 160.5, "
                        "QUANTIDADE_VOLUMES = 3, ESPECIE_VOLUMES = 'CAIXA', MARCA_VOLUMES = 'BOI GORDO', NUMERO_LACRE = 'L-778', "
                        "INFORMACAO_COMPLEMENTAR = 'Venda a consumidor final' WHERE ID_NOTA_FISCAL = 20"),
         {{"chave", chave}, {"total", vNF}});
    // Belongs to item 2002 alone, so the DI part must show up inside the second item and in
    // neither of the others. Its dates are written without a time.
    host("INSERT INTO NOVRA_NFE.ITEM_NOTA_DI (ID_ITEM_NOTA, NUMERO_DI, DATA_DI, LOCAL_DESEMBARACO, UF_DESEMBARACO, DATA_DESEMBARACO, "
         "VIA_TRANSPORTE, VALOR_AFRMM, TIPO_INTERMEDIO, CODIGO_EXPORTADOR) VALUES (2002, '2612345678', TO_DATE('01/12/2026', 'DD/MM/YYYY'), "
         "'Porto de Santos', 'SP', TO_DATE('03/12/2026', 'DD/MM/YYYY'), 1, 25.5, 1, 'EXP-01')");
    // The insert gives one addition number, yet the text has two lines from it, NADICAO_I26=1 and
    // NSEQADIC_I27=1.
    host("INSERT INTO NOVRA_MAT.ITEM_ENTRADA_ADICAO (ID_ITEM_ENTRADA_ADICAO, ID_ITEM_NOTA, NUMERO_ADICAO, CODIGO_FABRICANTE) VALUES (1, 2002, 1, 'FAB-A')");
    // The drawback number is written twice: as NDRAW_I51 among the item's lines and as nDraw_I51
    // inside detExport. The comparison is exact, so the mixed case of the second matters.
    host("INSERT INTO NOVRA_NFE.ITEM_NOTA_EXPORTACAO (ID_ITEM_NOTA, NUMERO_DRAWBACK, NUMERO_RE, QUANTIDADE_EXPORTADA) "
         "VALUES (2003, '20261234567', '261234567890', 20)");

    // Read once, after the last row is in place, because the text is built from what the database
    // holds at the time of the call.
    const QStringList l = texto(20);
    // The header: every field of the list whose value the rules give, in the list's order.
    const QStringList cabecalho = {
        "INCLUIR", "VERSAO_A02=4.00", "ID_A03=NFe" + chave, "CUF_B02=" + chave.left(2), "CNF_B03=" + chave.mid(35, 8),
        "NATOP_B04=VENDA DE PRODUCAO DO ESTABELECIMENTO", "MOD_B06=55", "SERIE_B07=1", "NNF_B08=620",
        // Tocantins has no zone of its own here: the usual offset.
        "DHEMI_B09=2026-12-10T08:30:00-03:00", "DHSAIENT_B10=2026-12-10T09:00:00-03:00", "TPNF_B11=1", "CMUNFG_B12=1702109", "TPIMP_B21=1",
        "TPEMIS_B22=1", "CDV_B23=" + chave.right(1), "TPAMB_B24=1", "FINNFE_B25=1",
        // A consumer without state registration buys as a final consumer; purpose 1: presence 9.
        "INDFINAL_B25A=1", "INDPRES_B25B=9", "INDINTERMED_B25C=0", "PROCEMI_B26=0", "VERPROC_B27=NOVRA", "CNPJ_C02=11222333000181",
        "XNOME_C03=Frigorífico Teste Ltda", "XLGR_C06=Rodovia BR-153", "NRO_C07=KM 12", "XCPL_C08=Galpao 2", "XBAIRRO_C09=Zona Rural",
        "CMUN_C10=1702109", "XMUN_C11=Araguaína", "UF_C12=TO", "CEP_C13=77800000", "CPAIS_C14=1058", "XPAIS_C15=BRASIL", "FONE_C16=6334110000",
        "IE_C17=291234567", "CRT_C21=3",
        // A natural person by CPF; a non-contributor (9) sends no registration.
        "CPF_E03=12345678909", "XNOME_E04=Maria Consumidora", "INDIEDEST_E16A=9", "XLGR_E06=Rua 10", "NRO_E07=50", "XCPL_E08=Apto 3",
        "XBAIRRO_E09=Setor Oeste", "CMUN_E10=5208707", "XMUN_E11=Goiânia", "UF_E12=GO", "CEP_E13=74120000", "CPAIS_E14=1058", "XPAIS_E15=BRASIL",
        "FONE_E16=6232221111", "EMAIL_E19=maria@exemplo.com.br",
        // The totals: sums of the items' stored values, "0" where no item has one.
        "VBC_W03=" + m2(soma(itens, "BASE_ICMS")), "VICMS_W04=" + m2(soma(itens, "VALOR_ICMS")), "VICMSDESON_W04A=0",
        "VBCST_W05=" + m2(soma(itens, "BASE_ICMS_ST")), "VST_W06=" + m2(vST), "VFCPST_W06A=" + m2(vFCPST), "VFCPSTRET_W06B=0",
        "VPROD_W07=" + m2(vProd), "VFRETE_W08=0.00", "VSEG_W09=" + m2(vSeg), "VDESC_W10=0.00", "VII_W11=" + m2(vII), "VIPI_W12=" + m2(vIPI),
        "VIPIDEVOL_W12A=0", "VPIS_W13=" + m2(soma(itens, "VALOR_PIS")), "VCOFINS_W14=" + m2(soma(itens, "VALOR_COFINS")),
        "VOUTRO_W15=" + m2(vOutro), "VNF_W16=" + m2(vNF), "VTOTTRIB_W16A=0",
        // The carrier, the vehicle and the trailer (its plate cleaned and its own state).
        "MODFRETE_X02=0", "CNPJ_X04=44555666000177", "XNOME_X06=Transportes Rapido Ltda", "IE_X07=295554443", "XENDER_X08=Av. Tocantins 900",
        "XMUN_X09=Araguaína", "UF_X10=TO", "PLACA_X19=ABC1D23", "UF_X20=TO", "RNTC_X21=12345678", "PLACA_X23=XYZ9E87", "UF_X24=GO",
        "QVOL_X27=3", "ESP_X28=CAIXA", "MARCA_X29=BOI GORDO", "PESOL_X31=150.000", "PESOB_X32=160.500", "NLACRE_X34=L-778",
        "INFCPL_Z03=Venda a consumidor final",
        // Another state: destination 2; its share is sent as the destination ICMS is above zero.
        "IDDEST_B11A=2", "VFCPUFDEST_W04C=" + m2(soma(itens, "VALOR_FCP_UF_DESTINO")), "VICMSUFDEST_W04E=" + m2(soma(itens, "VALOR_ICMS_UF_DESTINO")),
        "VICMSUFREMET_W04G=0.00", "VFCP_W04H=" + m2(soma(itens, "VALOR_FCP")), "CNPJ_ZD02=99888777000166", "XCONTATO_ZD04=Suporte NF-e",
        "EMAIL_ZD05=nfe@software.com.br", "FONE_ZD06=6332150000", "IDCSRT_ZD08=1",
        "HASHCSRT_ZD09=" + TF_eDoc::hashCSRT(QString::fromLatin1(kCsrt), chave),
        // The references: the complemented paper note (model 1) and the returned NF-e, layout 4 ids.
        "INCLUIRPARTE=Nref", "CUF_BA04=17", "AAMM_BA05=2611", "CNPJ_BA06=11222333000181", "MOD_BA07=01", "SERIE_BA08=2", "NNF_BA09=881",
        "SALVARPARTE=Nref", "INCLUIRPARTE=Nref", "REFNFE_BA02=17261211222333000181550010000004991000004990", "SALVARPARTE=Nref",
        // No receivable titles: no invoice; the order's branch observation.
        "XCAMPO_Z05=Filial", "XTEXTO_Z06=Filial Goiania", "INCLUIRPARTE=AUTXML", "CNPJ_GA02=55666777000188", "SALVARPARTE=AUTXML"};
    // Decimals depend on the field: quantities have four, unit prices ten, money and ICMS rates
    // two, PIS and COFINS rates four. A stored zero is written (PIPI_O13=0.00 in item 2) while a
    // null gives no line, except the bar codes, which stay as empty lines. CST "010" loses its
    // leading digit and becomes 10. The default CENQ_O06=999 comes with the two items that have an
    // IPI code; item 3 has none and shows no IPI line.
    const QStringList itensTexto = {
        "INCLUIRITEM", "NITEM_H02=1", "CPROD_I02=2001", "CEAN_I03=",
        // The client's code of the product before the description.
        "XPROD_I04=CLI-77 - LINGUICA TOSCANA", "NCM_I05=16010000", "CEST_I05C=1709700", "CFOP_I08=6401", "UCOM_I09=KG", "QCOM_I10=100.0000",
        "VUNCOM_I10A=10.0000000000", "VPROD_I11=1000.00", "CEANTRIB_I12=", "UTRIB_I13=KG", "QTRIB_I14=100.0000", "VUNTRIB_I14A=10.0000000000",
        "INDTOT_I17B=1", "ORIG_N11=0", "CST_N12=10", "MODBC_N13=3", "VBC_N15=1000.00", "PICMS_N16=12.00", "VICMS_N17=120.00",
        "VBCFCPST_N23A=1470.00", "PFCPST_N23B=2.00", "VFCPST_N23D=29.40", "MODBCST_N18=4", "PMVAST_N19=40.00", "VBCST_N21=1470.00",
        "PICMSST_N22=18.00", "VICMSST_N23=144.60", "CENQ_O06=999", "CST_O09=50", "VBC_O10=1000.00", "PIPI_O13=5.00", "VIPI_O14=50.00",
        "CST_Q06=01", "VBC_Q07=1000.00", "PPIS_Q08=1.6500", "VPIS_Q09=16.50", "CST_S06=01", "VBC_S07=1000.00", "PCOFINS_S08=7.6000",
        "VCOFINS_S11=76.00", "XPED_I60=PC-555", "NITEMPED_I61=10", "SALVARITEM",
        "INCLUIRITEM", "NITEM_H02=2", "CPROD_I02=2002", "CEAN_I03=7891234567895", "XPROD_I04=PICANHA IMPORTADA", "NCM_I05=02013000",
        "CFOP_I08=6108", "UCOM_I09=KG", "QCOM_I10=50.0000", "VUNCOM_I10A=10.0000000000", "VPROD_I11=500.00", "CEANTRIB_I12=7891234567895",
        "UTRIB_I13=KG", "QTRIB_I14=50.0000", "VUNTRIB_I14A=10.0000000000", "INDTOT_I17B=1", "ORIG_N11=1", "CST_N12=00", "MODBC_N13=3",
        "VBC_N15=500.00", "PICMS_N16=12.00", "VICMS_N17=60.00", "VBCFCP_N17A=500.00", "PFCP_N17B=2.00", "VFCP_N17C=10.00", "CENQ_O06=999",
        "CST_O09=99", "VBC_O10=500.00", "PIPI_O13=0.00", "VIPI_O14=0.00", "VBC_P02=450.00", "VDESPADU_P03=12.00", "VII_P04=45.00",
        "VIOF_P05=0.00", "CST_Q06=06", "CST_S06=06", "VBCUFDEST_NA03=500.00", "VBCFCPUFDEST_NA04=500.00", "PFCPUFDEST_NA05=2.00",
        "PICMSUFDEST_NA07=17.00", "PICMSINTER_NA09=12.00", "PICMSINTERPART_NA11=100.00", "VFCPUFDEST_NA13=10.00", "VICMSUFDEST_NA15=25.00",
        "VICMSUFREMET_NA17=0.00",
        // Its import declaration with one addition.
        "INCLUIRPARTE=DI", "NDI_I19=2612345678", "DDI_I20=2026-12-01", "XLOCDESEMB_I21=Porto de Santos", "UFDESEMB_I22=SP",
        "DDESEMB_I23=2026-12-03", "TPVIATRANSP_I23A=1", "VAFRMM_I23B=25.50", "TPINTERMEDIO_I23C=1", "CEXPORTADOR_I24=EXP-01",
        "INCLUIRPARTE=ADI", "NADICAO_I26=1", "NSEQADIC_I27=1", "CFABRICANTE_I28=FAB-A", "SALVARPARTE=ADI", "SALVARPARTE=DI", "SALVARITEM",
        "INCLUIRITEM", "NITEM_H02=3", "CPROD_I02=2003", "CEAN_I03=", "XPROD_I04=COURO SALGADO", "NCM_I05=41015000", "CFOP_I08=7101",
        "UCOM_I09=UN", "QCOM_I10=20.0000", "VUNCOM_I10A=10.0000000000", "VPROD_I11=200.00", "CEANTRIB_I12=", "UTRIB_I13=UN",
        "QTRIB_I14=20.0000", "VUNTRIB_I14A=10.0000000000", "VSEG_I16=5.00", "VOUTRO_I17A=3.00", "INDTOT_I17B=1", "ORIG_N11=0", "CST_N12=41",
        "CST_Q06=08", "CST_S06=08",
        // The exported item's registration and its drawback alone in its detail group.
        "NDRAW_I51=20261234567", "NRE_I53=261234567890", "QEXPORT_I55=20.0000", "INCLUIRPARTE=detExport", "nDraw_I51=20261234567",
        "SALVARPARTE=detExport", "SALVARITEM"};
    // Compared as a prefix from the first line on, so one extra, missing or misplaced header line
    // fails it. The references, the observation and the AUTXML part belong to this prefix and so
    // must come before the items.
    EXPECT_EQ(l.mid(0, cabecalho.size()), cabecalho);
    EXPECT_EQ(ate(l, "INCLUIRITEM", "SALVARITEM"), itensTexto);
    EXPECT_EQ(l.last(), "SALVAR");
    // The eight totals that used to be constants are the sums of the items' values.
    EXPECT_DOUBLE_EQ(vST, 144.6);
    // Insurance, other charges, import tax and IPI come to 103. The double comparison allows for
    // the last bits of the additions.
    EXPECT_DOUBLE_EQ(vSeg + vOutro + vII + vIPI, 5 + 3 + 45 + 50);
}

// Type "V" returns value without goods: the quantities are written as 0 while the unit price and
// the total stay.
TEST_F(Tx2Campos, ValueOnlyReturnWritesNoQuantities)
{
    const QString chave = QStringLiteral("17261211222333000181550010000006211000006217");
    nota(21, 621, "D");
    host(QStringLiteral("UPDATE NOVRA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = :chave, NATUREZA_OPERACAO = 'DEVOLUCAO DE VENDA', FINALIDADE_EMISSAO = 4, "
                        "TIPO_DEVOLUCAO = 'V', CODIGO_CLIENTE_DEST = 10, DATA_EMISSAO = TO_DATE('11/12/2026 10:00:00', 'DD/MM/YYYY HH24:MI:SS'), "
                        "DATA_SAIDA_ENTRADA = NULL, VALOR_TOTAL = 30 WHERE ID_NOTA_FISCAL = 21"),
         {{"chave", chave}});
    // The row has a quantity of 10, so a 0 in the text can come just from the return type.
    // MODALIDADE_BC is left out on purpose, to see the default.
    insereItem(21, {{"ID_ITEM_NOTA", 2101}, {"NUMERO_ITEM", 1}, {"CODIGO_PRODUTO", "1001"}, {"DESCRICAO", "PICANHA BOVINA RESFRIADA"},
                    {"NCM", "02013000"}, {"CFOP", "5202"}, {"UNIDADE", "KG"}, {"QUANTIDADE", 10}, {"VALOR_UNITARIO", 3}, {"VALOR_TOTAL", 30},
                    {"ORIGEM_MERCADORIA", 0}, {"CST_ICMS", "000"}, {"BASE_ICMS", 30}, {"ALIQUOTA_ICMS", 12}, {"VALOR_ICMS", 3.6},
                    {"CST_PIS", "01"}, {"CST_COFINS", "01"}});
    host("INSERT INTO NOVRA_NFE.NOTA_FISCAL_REFERENCIA (ID_NOTA_FISCAL_REFERENCIA, ID_NOTA_FISCAL, TIPO, CHAVE_REFERENCIADA) "
         "VALUES (23, 21, 'DV', '41180678393592000146558900000006041028190697')");
    const QStringList l = texto(21);
    // A return (purpose 4) is not purpose 2 or 3: presence 9; no exit date, no exit line.
    for (const char *linha : {"FINNFE_B25=4", "INDPRES_B25B=9", "DHEMI_B09=2026-12-11T10:00:00-03:00", "VBC_W03=30.00", "VICMS_W04=3.60",
                              "VNF_W16=30.00", "INCLUIRPARTE=Nref", "REFNFE_BA02=41180678393592000146558900000006041028190697"})
        EXPECT_TRUE(l.contains(QString::fromLatin1(linha))) << linha;
    for (const QString &x : l)
        EXPECT_FALSE(x.startsWith("DHSAIENT_B10=")) << x.toStdString();
    // QCOM_I10 and QTRIB_I14 are a bare "0", without the four decimals of a normal quantity.
    // MODBC_N13=3 appears although no such value was stored. PIS and COFINS have a code but no
    // base, rate or value, so a single line is left of each.
    EXPECT_EQ(ate(l, "INCLUIRITEM", "SALVARITEM"),
              QStringList({"INCLUIRITEM", "NITEM_H02=1", "CPROD_I02=1001", "CEAN_I03=", "XPROD_I04=PICANHA BOVINA RESFRIADA", "NCM_I05=02013000",
                           "CFOP_I08=5202", "UCOM_I09=KG", "QCOM_I10=0", "VUNCOM_I10A=3.0000000000", "VPROD_I11=30.00", "CEANTRIB_I12=",
                           "UTRIB_I13=KG", "QTRIB_I14=0", "VUNTRIB_I14A=3.0000000000", "INDTOT_I17B=1", "ORIG_N11=0", "CST_N12=00",
                           "MODBC_N13=3", "VBC_N15=30.00", "PICMS_N16=12.00", "VICMS_N17=3.60", "CST_Q06=01", "CST_S06=01", "SALVARITEM"}));
    // A note of origin "A" with a discount: the goods' value is quantity times unit price.
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET ORIGEM = 'A', TIPO_DEVOLUCAO = NULL WHERE ID_NOTA_FISCAL = 21");
    // The stored total is now net, 30 - 2 = 28. The text must give the gross 10 x 3 = 30.00 and
    // the discount of 2.00 on its own line; copying the stored total would take the discount off
    // twice.
    host("UPDATE NOVRA_NFE.ITEM_NOTA SET VALOR_TOTAL = 28, VALOR_DESCONTO = 2 WHERE ID_ITEM_NOTA = 2101");
    // A second call reads the changed rows. With the return type cleared, the quantity comes back
    // as 10.0000.
    const QStringList a = texto(21);
    EXPECT_TRUE(a.contains("VPROD_I11=30.00"));
    EXPECT_TRUE(a.contains("VDESC_I17=2.00"));
    EXPECT_TRUE(a.contains("QCOM_I10=10.0000"));
    // A complement (purpose 2) is presence 0.
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET FINALIDADE_EMISSAO = 2 WHERE ID_NOTA_FISCAL = 21");
    EXPECT_TRUE(texto(21).contains("INDPRES_B25B=0"));
}

// A value of several lines is one line of the text: each of its lines trimmed, joined by a
// blank; accented and padded values are trimmed and kept whole, in the header and in the items.
TEST_F(Tx2Campos, ValuesOfSeveralLinesAndAccentsOnOneLine)
{
    const QString chave = QStringLiteral("17261211222333000181550010000006221000006223");
    nota(22, 622, "D");
    // The observation mixes the three kinds of line break. "\r\n" has to count as one break:
    // "Pedido 77", "entrega", "na portaria" and "sábado" are then joined by single blanks, where
    // two breaks would leave a double one.
    host(QStringLiteral("UPDATE NOVRA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = :chave, NATUREZA_OPERACAO = '  VENDA À ORDEM  ', CODIGO_CLIENTE_DEST = 10, "
                        "DATA_EMISSAO = TO_DATE('12/12/2026 10:00:00', 'DD/MM/YYYY HH24:MI:SS'), VALOR_TOTAL = 30, "
                        "INFORMACAO_COMPLEMENTAR = :obs WHERE ID_NOTA_FISCAL = 22"),
         {{"chave", chave}, {"obs", QStringLiteral("  Pedido 77\r\n  entrega\rna portaria  \nsábado ")}});
    // The additional text splits into "Lote 12", an empty piece, "validade" and "2027"; the tab
    // after "validade" is trimmed like a blank.
    insereItem(22, {{"ID_ITEM_NOTA", 2201}, {"NUMERO_ITEM", 1}, {"CODIGO_PRODUTO", "1001"}, {"DESCRICAO", " MAMINHA NOVILHO PRECOCE Nº 1 "},
                    {"NCM", "02013000"}, {"CFOP", "5101"}, {"UNIDADE", "KG"}, {"QUANTIDADE", 10}, {"VALOR_UNITARIO", 3}, {"VALOR_TOTAL", 30},
                    {"ORIGEM_MERCADORIA", 0}, {"CST_ICMS", "000"}, {"BASE_ICMS", 30}, {"ALIQUOTA_ICMS", 12}, {"VALOR_ICMS", 3.6},
                    {"CST_PIS", "01"}, {"CST_COFINS", "01"}, {"INFORMACAO_ADICIONAL", QStringLiteral("Lote 12 \r\n\r\n validade\t\n2027")}});
    const QStringList l = texto(22);
    EXPECT_TRUE(l.contains(QStringLiteral("NATOP_B04=VENDA À ORDEM"))) << l.join('|').toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("INFCPL_Z03=Pedido 77 entrega na portaria sábado"))) << l.join('|').toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("XPROD_I04=MAMINHA NOVILHO PRECOCE Nº 1"))) << l.join('|').toStdString();
    // The empty line between two lines is kept as an empty piece: two blanks.
    EXPECT_TRUE(l.contains(QStringLiteral("INFADPROD_V01=Lote 12  validade 2027"))) << l.join('|').toStdString();
    // The text has one field to a line, so a break left inside a value would turn its remainder
    // into a line without a field name.
    for (const QString &x : l)
        EXPECT_FALSE(x.contains(QLatin1Char('\r')) || x.contains(QLatin1Char('\n'))) << x.toStdString();
}

// The contributor observation: the first of its branches that has a text.
TEST_F(Tx2Campos, ContributorObservationBranches)
{
    notaCompleta(1, 604, QString::fromLatin1(kChave));
    // Builds the text anew at each call, so it sees the SQL run just before, and keeps the
    // observation's name and text lines in the order written. An empty list means that no branch
    // applied.
    auto obs = [&] {
        QStringList o;
        for (const QString &x : texto(1))
            if (x.startsWith("XCAMPO_Z05=") || x.startsWith("XTEXTO_Z06="))
                o << x;
        return o;
    };
    EXPECT_TRUE(obs().isEmpty());
    // The container's branch needs this switch on for the company as well as a container row for
    // the order.
    host("INSERT INTO NOVRA_VEN.PARAMETRO_EXPORTACAO (CODIGO_EMPRESA, ENVIA_VALOR_CONTAINER_NFE) VALUES (1, 1)");
    host("INSERT INTO NOVRA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, VALOR_COBERTURA) VALUES (1, 1, 0)");
    EXPECT_TRUE(obs().isEmpty());  // a value of zero is not sent
    host("UPDATE NOVRA_VEN.CONTAINER SET VALOR_COBERTURA = 1234.5");
    const QStringList container = obs();
    // Stops here on a wrong size, since at(0) and at(1) below need two lines.
    ASSERT_EQ(container.size(), 2);
    EXPECT_EQ(container.at(0), "XCAMPO_Z05=ValorContainer");
    // Either decimal separator is accepted; what matters is that 1234.5 gets two decimals and no
    // thousands separator.
    EXPECT_TRUE(container.at(1) == "XTEXTO_Z06=1234,50" || container.at(1) == "XTEXTO_Z06=1234.50") << container.at(1).toStdString();
    host("UPDATE NOVRA_VEN.PEDIDO SET OBS_CONT = '  ' WHERE SEQUENCIAL_PEDIDO = 1");
    EXPECT_EQ(obs().at(0), "XCAMPO_Z05=ValorContainer");  // a blank branch text is left out
    // The container still has its value, so this also shows the order: the branch text wins over
    // the container, and one pair is written, not two.
    host("UPDATE NOVRA_VEN.PEDIDO SET OBS_CONT = 'Filial Palmas' WHERE SEQUENCIAL_PEDIDO = 1");
    EXPECT_EQ(obs(), QStringList({"XCAMPO_Z05=Filial", "XTEXTO_Z06=Filial Palmas"}));
    // An entry note of an adjustment with incentive species: its early-slaughter map number.
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0, ORIGEM = 'ES' WHERE ID_NOTA_FISCAL = 1");
    // The category carries both marks, adjustment and incentive species; the entry row below ties
    // it to note 1.
    host("INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATUALIZA_ESTOQUE_ENTRADA, AJUSTE, ESPECIE_INCENTIVO) "
         "VALUES (3, 'Ajuste precoce', 'S', 1, 1)");
    host("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, ID_NOTA_FISCAL, SEQUENCIAL_CATEGORIA_ENTRADA, NUMERO_MAPA_PRECOCE) "
         "VALUES (1, 1, 3, 'MAPA-2026-17')");
    // The order's branch text and the container's value are still stored, yet the map number is
    // the single pair written: for this entry note it comes before both.
    EXPECT_EQ(obs(), QStringList({"XCAMPO_Z05=Precoce_MS", "XTEXTO_Z06=MAPA-2026-17"}));
}

}  // namespace
