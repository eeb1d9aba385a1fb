/*
 * Prints sales orders, either through banded reports or line by line on a text printer. The
 * constructor builds two queries and three reports once; imprime then reopens the order query,
 * picks the output from the company's print model or the chosen layout, and previews or prints it.
 * Both paths walk Q_Pedidos and call abreItens for the current order, so Q_ItemPedido holds the
 * items of one order at a time. The report callbacks run later, at print time, and share
 * vQtdePedidos and the page-format choice to decide where pages break.
 */
#include "orders/U_DigitacaoPedidoParametroRelatorio.h"

#include "framework/U_Preview.h"
#include "module/U_NOVRA.h"
#include "orders/U_DigitacaoPedido.h"
#include "sys/Application.h"
#include "vcl/Dialogs.h"

#include <QVBoxLayout>

// The constructor does not set this pointer; it stays null until the code that creates the form
// assigns it.
TF_DigitacaoPedidoParametroRelatorio *F_DigitacaoPedidoParametroRelatorio = nullptr;

namespace {

// The situation is derived as the list derives it from the order and its items.
const char *const kPedidos =
    "SELECT /*PRG# 0263*/ PEDIDO.SEQUENCIAL_PEDIDO, PEDIDO.NUMERO_PEDIDO, PEDIDO.DATA_EMISSAO, PEDIDO.DATA_ENTREGA, PEDIDO.DATA_FATURAMENTO,\n"
    "       PEDIDO.CODIGO_CLIENTE, SUBSTR(NVL(C.RAZAO_SOCIAL, C.NOME_FANTAZIA), 1, 60) NOME_CLIENTE, C.CGC CGC_CLIENTE,\n"
    "       EC.CEP CLIENTE_CEP, EC.CIDADE CLIENTE_CIDADE, EC.UF CLIENTE_UF,\n"
    "       NVL(EC.ENDERECO, '') || ', ' || NVL(EC.NUMERO, '') CLIENTE_ENDERECO_NUMERO, EC.BAIRRO CLIENTE_BAIRRO,\n"
    "       NVL(EC.ENDERECO, '') || ' - ' || NVL(EC.NUMERO, '') || ' - ' || NVL(EC.BAIRRO, '') ENDERECO_CLIENTE, C.FONE FONE_CLIENTE,\n"
    "       PEDIDO.CODIGO_EMPRESA || ' - ' || E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.CNPJ CNPJ_EMPRESA,\n"
    "       ER.NOME RAZAO_SOCIAL_REPRESENTANTE, ER.FANTASIA NOME_FANTASIA_REPRESENTANTE, PEDIDO.ORDEM_CARREGAMENTO, PEDIDO.SEQUENCIAL_ROMANEIO,\n"
    "       CAT.DESCRICAO DESCRICAO_CATEGORIA, TP.DESCRICAO DESCRICAO_TABELA_PRECO, CP.DESCRICAO DESCRICAO_CONDICAO_PAGAMENTO,\n"
    "       ESP.TIPO ESPECIE_COBRANCA, ESP.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, PEDIDO.OBSERVACAO, PEDIDO.OBSERVACAO_PEDIDO,\n"
    "       PEDIDO.USUARIO_DIGITACAO, NVL(PEDIDO.IMPRESSO, 0) IMPRESSO, PEDIDO.VALOR_FRETE, PEDIDO.TIPO_FRETE,\n"
    "       CASE WHEN PEDIDO.SITUACAO = 'C' THEN 'Cancelado' WHEN PEDIDO.SITUACAO = 'F' THEN 'Faturado' WHEN PEDIDO.SITUACAO = 'R' THEN 'Reprovado'\n"
    "            WHEN NVL(PEDIDO.FECHADO, 0) = 0 OR (SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO) = 0\n"
    "                 OR NVL(PEDIDO.SITUACAO_SINTEGRA, ' ') = 'N' THEN 'Incompleto'\n"
    "            WHEN PEDIDO.SITUACAO = 'E' THEN 'Pendente'\n"
    "            WHEN PEDIDO.SITUACAO = 'A' AND NOT EXISTS (SELECT 1 FROM NOVRA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO\n"
    "                 AND NVL(I.EXPEDIDO, 0) <> 1) THEN 'Expedido'\n"
    "            WHEN PEDIDO.SITUACAO = 'A' AND EXISTS (SELECT 1 FROM NOVRA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO\n"
    "                 AND (NVL(I.QUANTIDADE_EXPEDIDO, 0) <> 0 OR NVL(I.QUANTIDADE_PESO, 0) <> 0)) THEN 'Em Expedição'\n"
    "            WHEN PEDIDO.SITUACAO = 'A' THEN 'Aprovado' END SITUACAO_PED,\n"
    "       CASE WHEN PEDIDO.SITUACAO = 'C' THEN 'CANCELADO'\n"
    "            WHEN EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO) THEN 'FATURADO'\n"
    "            WHEN PEDIDO.SEQUENCIAL_ROMANEIO IS NULL THEN 'ABERTO' ELSE 'EXPEDIDO' END CONDICAO_PEDIDO\n"
    "  FROM NOVRA_VEN.PEDIDO PEDIDO\n"
    "  JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = PEDIDO.CODIGO_EMPRESA\n"
    "  LEFT JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE\n"
    "  LEFT JOIN NOVRA_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = C.ID_ENTIDADE\n"
    "  LEFT JOIN NOVRA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE\n"
    "  LEFT JOIN NOVRA_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = R.ID_ENTIDADE\n"
    "  LEFT JOIN NOVRA_VEN.CATEGORIA_PEDIDO CAT ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    "  LEFT JOIN NOVRA_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = PEDIDO.SEQUENCIAL_TABELA_PRECO\n"
    "  LEFT JOIN NOVRA_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = PEDIDO.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
    "  LEFT JOIN NOVRA_FIN.ESPECIE_COBRANCA ESP ON ESP.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA\n"
    "  LEFT JOIN NOVRA_VEN.EQUIPE_VENDA_USUARIO EU ON EU.ID_EQUIPE_VENDA = PEDIDO.ID_EQUIPE_VENDA AND EU.USERNAME = USER\n"
    " WHERE (PEDIDO.ID_EQUIPE_VENDA IS NULL\n"
    "        OR (EU.USERNAME IS NOT NULL AND (NVL(EU.VISUALIZA_PEDIDO_EQUIPE, 0) = 1 OR PEDIDO.USUARIO_DIGITACAO = USER)))\n"
    "   /*FILTRO*/\n"
    " ORDER BY PEDIDO.SEQUENCIAL_PEDIDO";

// Lists one order's items; the parameter appears in three places and all need the same order.
// Subquery V works out weight, value and IPI rate per item. An unshipped item counted in units,
// whose product is weighed in KG, is priced by weight: 10 units of 2.5 at 4.00 give 100.00. Once
// shipped, the shipped quantity or weight replaces the ordered one, unless it is zero. T is an
// aggregate, so it yields one row even with no items, and freight is shared out just when its
// total is above zero. A missing ICMS group row marks the item with '*'.
const char *const kItens =
    "SELECT /*PRG# 0263*/ IT.SEQUENCIAL_ITEM_PEDIDO, PR.CODIGO_PRODUTO, PR.DESCRICAO NOME, PR.CODIGO_PRODUTO || ' ' || PR.DESCRICAO COD_NOME_PRODUTO,\n"
    "       DECODE(IT.TIPO_UNIDADE_MEDIDA, 'U', 'Und', 'Peso') TIPO_UNIDADE,\n"
    "       CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'P' THEN NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA)\n"
    "            WHEN PR.TIPO_CLASSIFICACAO = 'CCO' THEN 'PC' ELSE 'CX' END TIPO_UNIDADE_MEDIDA_PRODUTO,\n"
    "       IT.QUANTIDADE, V.PESO_LIQUIDO, NVL(PR.PESO_BRUTO, 0) * IT.QUANTIDADE PESO_BRUTO, IT.VALOR_UNITARIO, V.VALOR_TOTAL,\n"
    "       NVL(GI.ALIQUOTA, 0) ALIQ_ICMS, V.ALIQ_IPI, ROUND(V.VALOR_TOTAL * V.ALIQ_IPI / 100, 2) VALOR_IPI,\n"
    "       CASE WHEN P.TIPO_FRETE = 'C' AND NVL(T.TOTAL, 0) > 0 THEN ROUND(NVL(P.VALOR_FRETE, 0) * V.VALOR_TOTAL / T.TOTAL, 2) ELSE 0 END RATEIO_FRETE,\n"
    "       V.VALOR_TOTAL + ROUND(V.VALOR_TOTAL * V.ALIQ_IPI / 100, 2)\n"
    "         + CASE WHEN P.TIPO_FRETE = 'C' AND NVL(T.TOTAL, 0) > 0 THEN ROUND(NVL(P.VALOR_FRETE, 0) * V.VALOR_TOTAL / T.TOTAL, 2) ELSE 0 END TOTAL_ITEM,\n"
    "       CASE WHEN GI.ID_ITEM_GRUPO_ICMS IS NULL THEN '*' ELSE '' END PROBLEMA_CADASTRAL,\n"
    "       (SELECT MAX(LENGTH(SUBSTR(TO_CHAR(I2.VALOR_UNITARIO), INSTR(TO_CHAR(I2.VALOR_UNITARIO) || '.', '.') + 1)))\n"
    "          FROM NOVRA_VEN.ITEM_PEDIDO I2 WHERE I2.SEQUENCIAL_PEDIDO = IT.SEQUENCIAL_PEDIDO) QTDE_DECIMAL\n"
    "  FROM NOVRA_VEN.ITEM_PEDIDO IT\n"
    "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO\n"
    "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IT.SEQUENCIAL_PEDIDO\n"
    "  JOIN (SELECT I.SEQUENCIAL_ITEM_PEDIDO,\n"
    "               CASE WHEN I.EXPEDIDO = 1 AND NVL(I.QUANTIDADE_PESO, 0) > 0 THEN I.QUANTIDADE_PESO\n"
    "                    WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE * NVL(I.PESO_MEDIO_ESTOQUE, NVL(X.PESO_LIQUIDO, 0))\n"
    "                    ELSE I.QUANTIDADE END PESO_LIQUIDO,\n"
    "               CASE WHEN NVL(I.EXPEDIDO, 0) = 0 AND NVL(X.CODIGO_UNIDADE_PESO, X.CODIGO_UNIDADE_MEDIDA) = 'KG' AND I.TIPO_UNIDADE_MEDIDA = 'U'\n"
    "                    THEN ROUND(I.QUANTIDADE * NVL(I.PESO_MEDIO_ESTOQUE, NVL(X.PESO_LIQUIDO, 0)) * I.VALOR_UNITARIO, 2)\n"
    "                    WHEN NVL(I.EXPEDIDO, 0) = 1 AND I.TIPO_UNIDADE_MEDIDA = 'U'\n"
    "                    THEN ROUND(DECODE(NVL(I.QUANTIDADE_EXPEDIDO, 0), 0, I.QUANTIDADE, I.QUANTIDADE_EXPEDIDO) * I.VALOR_UNITARIO, 2)\n"
    "                    WHEN NVL(I.EXPEDIDO, 0) = 1 THEN ROUND(DECODE(NVL(I.QUANTIDADE_PESO, 0), 0, I.QUANTIDADE, I.QUANTIDADE_PESO) * I.VALOR_UNITARIO, 2)\n"
    "                    ELSE ROUND(NVL(I.QUANTIDADE, 0) * I.VALOR_UNITARIO, 2) END VALOR_TOTAL,\n"
    "               CASE WHEN NVL((SELECT RECUPERA_IPI FROM NOVRA.CONFIG_NOVRA), 0) = 1 AND NVL(PAR.INCIDE_IPI, 0) = 1\n"
    "                    THEN NVL(CF.ALIQUOTA_IPI, 0) ELSE 0 END ALIQ_IPI\n"
    "          FROM NOVRA_VEN.ITEM_PEDIDO I\n"
    "          JOIN NOVRA_VEN.PRODUTO X ON X.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    "          LEFT JOIN NOVRA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = X.ID_CLASSIFICACAO_FISCAL\n"
    "          JOIN NOVRA_VEN.PEDIDO PP ON PP.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
    "          LEFT JOIN NOVRA_VEN.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = PP.CODIGO_EMPRESA\n"
    "         WHERE I.SEQUENCIAL_PEDIDO = :sequencial_pedido) V ON V.SEQUENCIAL_ITEM_PEDIDO = IT.SEQUENCIAL_ITEM_PEDIDO\n"
    "  LEFT JOIN (SELECT SUM(ROUND(NVL(I.QUANTIDADE, 0) * I.VALOR_UNITARIO, 2)) TOTAL FROM NOVRA_VEN.ITEM_PEDIDO I\n"
    "              WHERE I.SEQUENCIAL_PEDIDO = :sequencial_pedido) T ON 1 = 1\n"
    "  LEFT JOIN NOVRA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
    "  LEFT JOIN NOVRA_MAT.ESTADO UF ON UF.UF = CL.UF\n"
    "  LEFT JOIN NOVRA_VEN.ITEM_GRUPO_ICMS GI ON GI.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS\n"
    "       AND GI.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO AND GI.DESTINO = UF.CODIGO_REGIAO_UF\n"
    " WHERE IT.SEQUENCIAL_PEDIDO = :sequencial_pedido\n"
    " ORDER BY IT.SEQUENCIAL_ITEM_PEDIDO";

// The rule is 80 characters long to fill the 80 columns that imprime sets on the text printer; the
// two widths have to change together.
QString regua() { return QString(80, QLatin1Char('-')); }

}  // namespace

// The queries are created before the reports because criaRelatorio binds both of them as data
// sets.
TF_DigitacaoPedidoParametroRelatorio::TF_DigitacaoPedidoParametroRelatorio(QWidget *owner) : TF_Print_Form5(owner)
{
    setObjectName(QStringLiteral("F_DigitacaoPedidoParametroRelatorio"));
    setWindowTitle(QStringLiteral("Impressão de Pedidos"));
    // An order without a sales team is listed for every user; one with a team is listed just for a
    // member who may see the team's orders or who typed it. In the situation CASE the first match
    // wins: an order in 'A' that is not closed reads "Incompleto". The test for zero items must
    // stay ahead of "Expedido", whose NOT EXISTS would also hold for an order without items.
    Q_Pedidos = NovaQuery(this, QStringLiteral("Q_Pedidos"), QString::fromUtf8(kPedidos));
    // The dates are declared as DateTime because the reports format them with a date mask and the
    // text layout reads DATA_EMISSAO through AsDateTime.
    Q_Pedidos->AddField(QStringLiteral("DATA_EMISSAO"), TFieldType::DateTime);
    Q_Pedidos->AddField(QStringLiteral("DATA_ENTREGA"), TFieldType::DateTime);
    Q_Pedidos->AddField(QStringLiteral("DATA_FATURAMENTO"), TFieldType::DateTime);
    Q_ItemPedido = NovaQuery(this, QStringLiteral("Q_ItemPedido"), QString::fromUtf8(kItens));
    auto *corpo = new QVBoxLayout(Panel_Client);
    Label2 = new TLabel(Panel_Client);
    Label2->setObjectName(QStringLiteral("Label2"));
    corpo->addWidget(Label2);
    RadioGroup1 = new TRadioGroup(Panel_Client, QStringLiteral("Layout"));
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    // The positions matter: 0, 1 and 2 are compared as numbers in the click handlers and in
    // imprime, so reordering these captions changes which layout is printed.
    RadioGroup1->SetItems({QStringLiteral("Venda"), QStringLiteral("Venda (Matricial)"), QStringLiteral("Distribuição")});
    RadioGroup1->SetItemIndex(0);
    RadioGroup2 = new TRadioGroup(Panel_Client, QStringLiteral("Formato Página"));
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    // These positions are also used as numbers: 1 breaks the page at each order, 2 counts two
    // orders per page, and 0 lets the orders follow one another.
    RadioGroup2->SetItems({QStringLiteral("Contínuo"), QStringLiteral("Um por Página"), QStringLiteral("Dois por Página")});
    RadioGroup2->SetItemIndex(1);
    CheckBox2 = new TCheckBox(Panel_Client, QStringLiteral("Somente Pedidos não Impressos"));
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    corpo->addWidget(RadioGroup1);
    corpo->addWidget(RadioGroup2);
    corpo->addWidget(CheckBox2);
    // The handlers are attached after the default choices are set, so setting those defaults
    // cannot run them while the form is still being built.
    RadioGroup1->OnClick = [this](QObject *) { RadioGroup1Click(); };
    RadioGroup2->OnClick = [this](QObject *) { RadioGroup2Click(); };
    RDprint1 = new TRDprint(this);
    // The number selects the variant inside criaRelatorio: 2 is the short layout without prices, 3
    // the wide one with taxes, and any other value the standard sale layout.
    Report1 = criaRelatorio(0);
    Report2 = criaRelatorio(2);
    RepModeloB = criaRelatorio(3);
    resize(420, 320);
}

void TF_DigitacaoPedidoParametroRelatorio::FormShow()
{
    TF_Print_Form5::FormShow();
    ModeloImpressao.clear();
    // The tests run from left to right: the list must exist, its table must be open and a row must
    // be present before the field is read. Otherwise ModeloImpressao stays empty and the user's
    // layout choice applies.
    if (F_DigitacaoPedido && F_DigitacaoPedido->MainTable->Active() && !F_DigitacaoPedido->MainTable->IsEmpty())
        ModeloImpressao = F_DigitacaoPedido->MainTable->FieldByName(QStringLiteral("MODELO_IMPRESSAO_PEDIDO"))->AsString();
    // imprime picks RepModeloB from ModeloImpressao, not from the radio groups. The page format
    // still has to be 1, because the report's BeforePrint reads it from RadioGroup2 to put each
    // order on its own page.
    if (ModeloImpressao == QLatin1String("B")) {
        RadioGroup1->SetItemIndex(0);
        RadioGroup2->SetItemIndex(1);
        RadioGroup1->setEnabled(false);
        RadioGroup2->setEnabled(false);
    }
    if (F_DigitacaoPedido && F_DigitacaoPedido->Q_Empresa->Active())
        Label2->SetCaption(F_DigitacaoPedido->Q_Empresa->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString());
    codigo_representante = QStringLiteral("0");
    Sql_Relatorio = Q_Pedidos->SQL.Text();
    SQL_Impressos = QStringLiteral("UPDATE NOVRA_VEN.PEDIDO SET IMPRESSO = 1");
    CheckBox2->setEnabled(false);
}

void TF_DigitacaoPedidoParametroRelatorio::RadioGroup1Click()
{
    // The filter on orders not yet printed belongs to "Distribuição". imprime reads the box just
    // in that branch, so a tick left behind has no effect on the other layouts.
    CheckBox2->setEnabled(RadioGroup1->ItemIndex() == 2);
    // The text layout starts at two orders per page, which also replaces a "Contínuo" chosen
    // earlier that this layout does not accept.
    if (RadioGroup1->ItemIndex() == 1)
        RadioGroup2->SetItemIndex(2);
}

void TF_DigitacaoPedidoParametroRelatorio::RadioGroup2Click()
{
    // The text layout places orders at fixed lines, one or two to a page, so continuous output is
    // refused and the choice goes back to two per page. imprime calls this method again as a last
    // check before printing.
    if (RadioGroup2->ItemIndex() == 0 && RadioGroup1->ItemIndex() == 1) {
        MessageBox(QStringLiteral("Opção não permitida para \"Venda (Matricial)\""), QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
        RadioGroup2->SetItemIndex(2);
    }
}

// Links the items to the order by hand: Q_Pedidos must already stand on the wanted order.
// Reopening also puts the item cursor back at the start after an earlier pass has run it to the
// end.
void TF_DigitacaoPedidoParametroRelatorio::abreItens()
{
    Q_ItemPedido->Close();
    // The key travels as a floating-point value, which is exact for whole numbers up to 2^53.
    Q_ItemPedido->ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(Q_Pedidos->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat());
    Q_ItemPedido->Open();
}

// The update and its COMMIT run as one block. The COMMIT ends the whole transaction of the session
// it runs in, so other pending changes there become permanent too. Repeating the call just sets
// the same value again.
void TF_DigitacaoPedidoParametroRelatorio::marcaImpressos()
{
    // Exactly the orders printed: those handed over under key 2 (and, with the filter, those
    // not printed before, which is the same set once marked).
    auto q = NovaConsulta(QStringLiteral("BEGIN UPDATE /*PRG# 0263*/ NOVRA_VEN.PEDIDO SET IMPRESSO = 1 WHERE SEQUENCIAL_PEDIDO IN "
                                         "(SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 2); COMMIT; END;"));
    q->ExecSQL();
}

// Builds one report's bands and hooks once; no data is read here. The lambdas stored in the bands
// run during printing, after this method has returned, so they capture pointers by value and not
// the local variables by reference.
TppReport *TF_DigitacaoPedidoParametroRelatorio::criaRelatorio(int modelo)
{
    auto *r = new TppReport(this);
    r->DataSet = Q_Pedidos;
    r->ReportTitle = QStringLiteral("Pedidos de Venda");
    // Places a fixed text, bold unless told otherwise, and returns it so that the caller can
    // adjust the font or hide it later.
    auto rot = [](TReportBand *b, const QString &t, double l, double tp, double w, bool negrito = true) {
        auto *x = new TReportLabel(b, t);
        x->Left = l, x->Top = tp, x->Width = w;
        x->Font.setBold(negrito);
        return x;
    };
    // Places a data-bound text. The order fields leave ds null, while the item columns pass
    // Q_ItemPedido because they sit in the subreport.
    auto cam = [](TReportBand *b, const char *n, double l, double tp, double w, TDataSet *ds = nullptr) {
        auto *x = new TReportDBText(b, QString::fromLatin1(n));
        x->Left = l, x->Top = tp, x->Width = w;
        x->DataSet = ds;
        return x;
    };
    TReportBand *cab = r->Band(TBandType::rbPageHeader);
    cab->Height = 14;
    // The picture is left empty here and filled by the report's BeforePrint on the first run.
    auto *logo = new TReportImage(cab);
    logo->Width = 30, logo->Height = 12, logo->Stretch = true, logo->KeepAspect = true;
    rot(cab, QStringLiteral("Pedidos de Venda"), 70, 2, 70)->Font.setPointSize(14);
    // Runs after each page header, so a report of several pages repeats the update with the same
    // result.
    cab->AfterPrint = [this](TReportBand *) { marcaImpressos(); };
    // A change of NUMERO_PEDIDO starts a new group, which gives each order its own header, item
    // list and footer.
    TReportGroup *g = r->AddGroup(QStringLiteral("NUMERO_PEDIDO"));
    TReportBand *gh = g->Header();
    // The height follows the last row used: the short layout ends with the row at 15, while the
    // others add five rows of pairs from 15 to 35. Each row takes 5, which gives 20 and 40.
    gh->Height = modelo == 2 ? 20 : 40;
    rot(gh, QStringLiteral("Número Pedido:"), 0, 0, 28);
    cam(gh, "NUMERO_PEDIDO", 28, 0, 30);
    rot(gh, QStringLiteral("Cliente:"), 0, 5, 16);
    cam(gh, "NOME_CLIENTE", 16, 5, 90);
    if (modelo != 2)
        cam(gh, "CGC_CLIENTE", 110, 5, 40)->DisplayFormat = QStringLiteral("99.999.999/9999-99;0;_");
    rot(gh, QStringLiteral("UF:"), 155, 5, 8);
    cam(gh, "CLIENTE_UF", 163, 5, 10);
    rot(gh, QStringLiteral("CEP:"), 0, 10, 10);
    cam(gh, "CLIENTE_CEP", 10, 10, 25);
    rot(gh, QStringLiteral("Cidade:"), 40, 10, 14);
    cam(gh, "CLIENTE_CIDADE", 54, 10, 60);
    rot(gh, QStringLiteral("Data Emissão:"), 120, 0, 25);
    cam(gh, "DATA_EMISSAO", 145, 0, 25)->DisplayFormat = QStringLiteral("dd/mm/yyyy");
    rot(gh, QStringLiteral("Data Entrega:"), 120, 10, 25);
    cam(gh, "DATA_ENTREGA", 145, 10, 25)->DisplayFormat = QStringLiteral("dd/mm/yyyy");
    if (modelo == 2) {
        rot(gh, QStringLiteral("Data Embarque:"), 120, 15, 25);
        cam(gh, "DATA_FATURAMENTO", 145, 15, 25)->DisplayFormat = QStringLiteral("dd/mm/yyyy");
    } else {
        // Title and field pairs fill two columns from left to right. The integer division i / 2
        // gives the row and i % 2 the column: "Endereço:" has i = 5, so its top is 15 + 5 * 2 = 25
        // and its left is 95, with the value starting at 127. An eleventh pair would start at 40,
        // outside the band, so the height must grow with the list.
        const std::pair<const char *, const char *> linhas[] = {
            {"Situação:", "SITUACAO_PED"},       {"Empresa:", "RAZAO_SOCIAL_EMPRESA"},        {"Agente:", "NOME_FANTASIA_REPRESENTANTE"},
            {"Ordem de Entrega:", "ORDEM_CARREGAMENTO"}, {"Romaneio:", "SEQUENCIAL_ROMANEIO"}, {"Endereço:", "ENDERECO_CLIENTE"},
            {"Categoria:", "DESCRICAO_CATEGORIA"}, {"Tabela Preço:", "DESCRICAO_TABELA_PRECO"}, {"Condição Pgto:", "DESCRICAO_CONDICAO_PAGAMENTO"},
            {"Espécie Pgto:", "DESCRICAO_ESPECIE_COBRANCA"}};
        int i = 0;
        for (const auto &[titulo, campo] : linhas) {
            const double top = 15 + 5 * (i / 2);
            const double left = (i % 2) * 95;
            rot(gh, QString::fromUtf8(titulo), left, top, 32);
            cam(gh, campo, left + 32, top, 60);
            ++i;
        }
    }
    // The items have to be open before the detail band prints its subreport, and the group footer
    // scans the same rows afterwards.
    gh->BeforePrint = [this](TReportBand *, bool &) { abreItens(); };
    // With two orders per page the count starts at 1. The first header makes it 2 and the second
    // makes it 3, which sets NewPage and puts the count back to 1; the third order then opens the
    // next page and makes it 2 again, clearing NewPage.
    gh->AfterPrint = [this, g](TReportBand *) {
        ++vQtdePedidos;
        // Two orders per page: the count reaching 3 breaks the page before the next order.
        if (RadioGroup2->ItemIndex() == 2) {
            g->NewPage = vQtdePedidos >= 3;
            if (g->NewPage)
                vQtdePedidos = 1;
        }
    };
    // Q_Pedidos has one row per order, so this band prints once per order and the item rows come
    // from the subreport inside it.
    TReportBand *det = r->Band(TBandType::rbDetail);
    det->Height = 12;
    auto *sub = new TReportSubReport(det);
    sub->Top = 0, sub->Width = r->PrintableWidth(), sub->Height = 10;
    TCustomReport *itens = sub->Report();
    itens->DataSet = Q_ItemPedido;
    TReportBand *ic = itens->Band(TBandType::rbColumnHeader);
    ic->Height = 5;
    TReportBand *id = itens->Band(TBandType::rbDetail);
    id->Height = 5;
    TReportBand *is = itens->Band(TBandType::rbSummary);
    is->Height = 6;
    // Adds a column to the three item bands at the same left and width, so title, value and total
    // line up. A format also means right alignment, and soma adds a sum in the summary band.
    // Capturing by reference works because the lambda is used just while this method runs.
    auto coluna = [&](const QString &titulo, const char *campo, double l, double w, const QString &formato = QString(), bool soma = false) {
        rot(ic, titulo, l, 0, w);
        TReportDBText *t = cam(id, campo, l, 0, w, Q_ItemPedido);
        t->DisplayFormat = formato;
        if (!formato.isEmpty())
            t->Alignment = TAlignment::taRightJustify;
        if (soma) {
            auto *c = new TReportDBCalc(is, QString::fromLatin1(campo));
            c->DataSet = Q_ItemPedido;
            c->Left = l, c->Top = 1, c->Width = w;
            c->DisplayFormat = formato;
            c->Alignment = TAlignment::taRightJustify;
        }
        return t;
    };
    rot(is, QStringLiteral("TOTAL"), 0, 1, 20);
    // The short layout shows no prices, and the quantity is its one summed column.
    if (modelo == 2) {
        coluna(QStringLiteral("Produto"), "CODIGO_PRODUTO", 0, 20);
        coluna(QStringLiteral("Descrição"), "NOME", 22, 100);
        coluna(QStringLiteral("Qtde. Solicitada"), "QUANTIDADE", 125, 30, QStringLiteral(",0.000"), true);
        coluna(QStringLiteral("Unid."), "TIPO_UNIDADE_MEDIDA_PRODUTO", 160, 15);
    } else if (modelo == 3) {
        // The item number is a counter and not a field of the query, so it is placed without
        // coluna and needs its own title.
        auto *item = new TReportSysData(id, TSysDataKind::sdDetailNo);
        item->Left = 0, item->Width = 8;
        item->DisplayFormat = QStringLiteral("00");
        rot(ic, QStringLiteral("Item"), 0, 0, 8);
        coluna(QStringLiteral("Produto"), "COD_NOME_PRODUTO", 9, 50);
        coluna(QStringLiteral("Quantidade"), "QUANTIDADE", 60, 16, QStringLiteral(",0.000"));
        coluna(QStringLiteral("IPI (%)"), "ALIQ_IPI", 77, 10, QStringLiteral(",0.00"));
        coluna(QStringLiteral("Valor Un."), "VALOR_UNITARIO", 88, 14, QStringLiteral(",0.00"));
        coluna(QStringLiteral("Total Produto"), "VALOR_TOTAL", 103, 16, QStringLiteral(",0.00"), true);
        coluna(QStringLiteral("ICMS (%)"), "ALIQ_ICMS", 120, 10, QStringLiteral(",0.00"));
        coluna(QStringLiteral("Valor IPI"), "VALOR_IPI", 131, 12, QStringLiteral(",0.00"), true);
        // The total includes the freight share when TIPO_FRETE is 'C', so it can exceed product
        // total plus IPI. An item of 200.00 at 10% IPI, in an order of 1000.00 with freight 50.00,
        // gives 200.00 + 20.00 + 10.00 = 230.00.
        coluna(QStringLiteral("Total Item"), "TOTAL_ITEM", 144, 15, QStringLiteral(",0.00"), true);
        coluna(QStringLiteral("Div"), "PROBLEMA_CADASTRAL", 160, 5);
        coluna(QStringLiteral("Peso Bruto"), "PESO_BRUTO", 166, 14, QStringLiteral(",0.000"), true);
        coluna(QStringLiteral("Peso Líquido"), "PESO_LIQUIDO", 181, 14, QStringLiteral(",0.000"), true);
    } else {
        coluna(QStringLiteral("Produto"), "CODIGO_PRODUTO", 0, 18);
        coluna(QStringLiteral("Descrição"), "NOME", 19, 70);
        coluna(QStringLiteral("Quantidade"), "QUANTIDADE", 90, 18, QStringLiteral(",0.000"), true);
        coluna(QStringLiteral("Un."), "TIPO_UNIDADE_MEDIDA_PRODUTO", 110, 10);
        TReportDBText *unit = coluna(QStringLiteral("Val.Unitário"), "VALOR_UNITARIO", 121, 20, QStringLiteral("#,0.00"));
        // QTDE_DECIMAL is the longest decimal part among the prices of the whole order, so the
        // rows share one format. With prices 12.5 and 10.1234 it is 4, and both show four
        // decimals; below 3 they show two.
        id->BeforePrint = [this, unit](TReportBand *, bool &) {
            unit->DisplayFormat = Q_ItemPedido->FieldByName(QStringLiteral("QTDE_DECIMAL"))->AsInteger() < 3 ? QStringLiteral("#,0.00") : QStringLiteral("#,0.0000");
        };
        coluna(QStringLiteral("Valor Total"), "VALOR_TOTAL", 142, 20, QStringLiteral(",0.00"), true);
        coluna(QStringLiteral("Peso"), "PESO_LIQUIDO", 163, 20, QStringLiteral(",0.000"), true);
        coluna(QStringLiteral("Div"), "PROBLEMA_CADASTRAL", 185, 6);
    }
    TReportBand *gf = g->Footer();
    gf->Height = 30;
    rot(gf, QStringLiteral("Observação Pedido"), 0, 1, 60);
    auto *obs = new TReportDBMemo(gf, QStringLiteral("OBSERVACAO_PEDIDO"));
    obs->Left = 0, obs->Top = 6, obs->Width = r->PrintableWidth(), obs->Height = 5;
    rot(gf, QStringLiteral("Observação Expedição"), 0, 13, 60);
    // This frame has no data bound to it; it prints as an empty space under the shipping note
    // title.
    auto *caixa = new TReportShape(gf);
    caixa->Top = 18, caixa->Width = r->PrintableWidth(), caixa->Height = 8;
    if (modelo != 2) {
        // The short layout has no "Div" column, so the note that explains the asterisk is left out
        // there as well.
        auto *div = rot(gf, QStringLiteral("* Divergência: Favor Verificar ! Produto com problemas cadastrais (Ex: Grupo de ICMS)"), 0, 26, 190, false);
        // Walks through all items of the order to decide whether the note shows, and leaves the
        // cursor at the end. That is acceptable at this point because the item list has already
        // printed and the next header reopens the query.
        gf->BeforePrint = [this, div](TReportBand *, bool &) {
            bool problema = false;
            for (Q_ItemPedido->First(); !Q_ItemPedido->Eof(); Q_ItemPedido->Next())
                problema = problema || Q_ItemPedido->FieldByName(QStringLiteral("PROBLEMA_CADASTRAL"))->AsString() == QLatin1String("*");
            div->Visible = problema;
        };
    }
    TReportBand *rod = r->Band(TBandType::rbPageFooter);
    rod->Height = 7;
    rot(rod, QStringLiteral("Novra - Sistemas Corporativos"), 0, 1, 70, false);
    auto *pag = new TReportSysData(rod, TSysDataKind::sdPageNumber);
    pag->Left = 100, pag->Top = 1, pag->Width = 20;
    auto *data = new TReportSysData(rod, TSysDataKind::sdDateTime);
    data->Left = 150, data->Top = 1, data->Width = 45;
    if (modelo == 3) {
        rot(rod, QStringLiteral("Usuário: "), 75, 1, 15, false);
        cam(rod, "USUARIO_DIGITACAO", 90, 1, 10);
    }
    // The flag must outlive this method and keep its value between runs. A plain bool captured by
    // value could not be changed inside the lambda, so the state sits behind a shared pointer.
    auto carregado = std::make_shared<bool>(false);
    r->BeforePrint = [this, g, logo, carregado](TCustomReport *) {
        // The counter is shared by the three reports and keeps its value after a run, so each run
        // has to reset it. NewPage is set again for the same reason, as the page format may have
        // changed since.
        vQtdePedidos = 1;
        g->NewPage = RadioGroup2->ItemIndex() == 1;
        if (!*carregado) {
            // A logo that fails to load must not stop the printing, so the report goes on without
            // it. The flag is set after a failure too, which means the load is tried once per
            // report.
            try {
                if (auto img = LogotipoEmpresa())
                    logo->Picture = *img;
            } catch (const std::exception &) {
            }
            *carregado = true;
        }
    };
    return r;
}

void TF_DigitacaoPedidoParametroRelatorio::B_VisualizaClick(QObject *) { imprime(true); }

void TF_DigitacaoPedidoParametroRelatorio::B_ImprimeClick(QObject *) { imprime(false); }

// Model "B" takes priority over the radio groups. The text layout runs to its end and returns
// inside its own branch; the other branches just choose a report, which is then previewed or
// printed below.
void TF_DigitacaoPedidoParametroRelatorio::imprime(bool visualiza)
{
    // Cancelling the dialog leaves before the query is touched. A preview does not ask for a
    // printer.
    if (!visualiza && !PrintDialog1->Execute())
        return;
    const TWaitCursor wait;
    // A filter left by an earlier "Distribuição" run would hide orders in the next layout, so it
    // is removed before the query is reopened. Reopening also brings in the current data.
    Q_Pedidos->Close();
    Q_Pedidos->SetFiltered(false);
    Q_Pedidos->SetFilter(QString());
    Q_Pedidos->Open();
    TppReport *r = nullptr;
    if (ModeloImpressao == QLatin1String("B")) {
        r = RepModeloB;
    } else if (RadioGroup1->ItemIndex() == 1) {
        // If this combination is still selected, the check moves it to two per page, so the page
        // length chosen below matches what imprimeMatricial does.
        if (RadioGroup2->ItemIndex() == 0)
            RadioGroup2Click();
        RDprint1->TamanhoQteColunas = 80;
        RDprint1->TamanhoQteLPP = TLpp::Seis;
        RDprint1->FonteTamanhoPadrao = TFonteTamanho::S10cpp;
        RDprint1->PortaComunicacao = QStringLiteral("LPT1");
        RDprint1->NumeroCopias = 1;
        RDprint1->TamanhoQteLinhas = RadioGroup2->ItemIndex() == 1 ? 33 : 66;
        RDprint1->TitulodoRelatorio = QStringLiteral("Impressão de Pedidos");
        RDprint1->OpcoesPreview.CaptionPreview = QStringLiteral("Impressão de Pedidos");
        RDprint1->OpcoesPreview.Preview = visualiza;
        RDprint1->Abrir();
        // An error halfway through discards the open document and is then passed on, so Fechar
        // runs just for a document that was completed.
        try {
            imprimeMatricial(RDprint1);
        } catch (...) {
            RDprint1->Descartar();
            throw;
        }
        RDprint1->Fechar();
        return;
    } else if (RadioGroup1->ItemIndex() == 2) {
        r = Report2;
        // The query turns a null IMPRESSO into 0, so orders that were never marked pass this
        // filter too.
        if (CheckBox2->isChecked()) {
            Q_Pedidos->SetFilter(Q_Pedidos->Filter().isEmpty() ? QStringLiteral(" IMPRESSO = 0 ") : Q_Pedidos->Filter() + QStringLiteral(" AND  IMPRESSO = 0 "));
            Q_Pedidos->SetFiltered(true);
        }
    } else {
        r = Report1;
    }
    // The test comes after the filter, so a selection in which every order was already printed
    // also ends here without any output.
    if (Q_Pedidos->IsEmpty())
        return;
    if (visualiza) {
        r->DeviceType = QStringLiteral("Screen");
        auto *preview = new TF_Preview(this);
        // Deletes the preview window when the block ends, even if Execute throws. Without it the
        // window would stay with its parent form until that form is destroyed. Execute must
        // therefore have finished with the window when it returns.
        struct Libera {
            TF_Preview *p;
            ~Libera() { delete p; }
        } libera{preview};
        preview->Execute(r);
    } else {
        r->AllowPrintToFile = true;
        r->DeviceType = QStringLiteral("Printer");
        // The user has already answered PrintDialog1, so the report's own dialog is switched off
        // and the chosen printer is passed on.
        r->ShowPrintDialog = false;
        r->PrinterName = PrintDialog1->Setup.printer;
        r->Print();
    }
}

void TF_DigitacaoPedidoParametroRelatorio::imprimeMatricial(TRDprint *rd)
{
    const bool umPorPagina = RadioGroup2->ItemIndex() == 1;
    int posicao = 0;  // the order's place on the page: 0 at line 1, 1 at line 35
    bool primeiro = true;
    for (Q_Pedidos->First(); !Q_Pedidos->Eof(); Q_Pedidos->Next()) {
        // The first order is left out of this test, as it would otherwise begin with a blank page.
        if (!primeiro && (umPorPagina || posicao == 0))
            rd->Novapagina();
        primeiro = false;
        // The condition groups as (umPorPagina || posicao == 0) ? 1 : 35, because || binds tighter
        // than the conditional operator.
        imprimePedidoMatricial(rd, umPorPagina || posicao == 0 ? 1 : 35);
        posicao = umPorPagina ? 0 : (posicao + 1) % 2;
    }
}

// All positions are relative to s: the heading takes s+1 to s+9, the items start at s+10 and the
// footer takes s+28 and s+29. s stays the same when the order runs on to another page, so the
// footer keeps its place there and imprimeMatricial can go on with its own count of positions.
void TF_DigitacaoPedidoParametroRelatorio::imprimePedidoMatricial(TRDprint *rd, int s)
{
    auto t = [this](const char *n) { return Q_Pedidos->FieldByName(QString::fromLatin1(n))->AsString(); };
    rd->Imp(s + 1, 2, QStringLiteral("PEDIDO ") + t("NUMERO_PEDIDO"));
    rd->ImpD(s + 1, 80, QStringLiteral("DATA ") + Q_Pedidos->FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
    rd->Imp(s + 2, 1, regua());
    rd->Imp(s + 3, 2, (QStringLiteral("CLIENTE    ") + t("CODIGO_CLIENTE") + QStringLiteral(" - ") + t("NOME_CLIENTE")).left(49));
    rd->Imp(s + 3, 50, QStringLiteral("VENDEDOR ") + t("NOME_FANTASIA_REPRESENTANTE").left(40));
    rd->Imp(s + 4, 2, QStringLiteral("ENDERECO   ") + t("CLIENTE_ENDERECO_NUMERO"));
    rd->Imp(s + 4, 50, QStringLiteral("BAIRRO   ") + t("CLIENTE_BAIRRO"));
    rd->Imp(s + 5, 2, QStringLiteral("CIDADE     ") + t("CLIENTE_CIDADE") + QLatin1Char('-') + t("CLIENTE_UF"));
    rd->Imp(s + 5, 50, QStringLiteral("FONE     ") + t("FONE_CLIENTE"));
    rd->Imp(s + 6, 2, QStringLiteral("COND PAGTO ") + t("DESCRICAO_CONDICAO_PAGAMENTO") + QStringLiteral(" - ") + t("DESCRICAO_ESPECIE_COBRANCA"));
    rd->Imp(s + 7, 1, regua());
    rd->Imp(s + 8, 2, QStringLiteral("PRODUTO"));
    rd->Imp(s + 8, 10, QStringLiteral("DESCRIÇÃO"));
    rd->Imp(s + 8, 52, QStringLiteral("UNID."));
    rd->Imp(s + 8, 60, QStringLiteral("QTDE"));
    rd->ImpD(s + 8, 80, QStringLiteral("UNITÁRIO"));
    rd->Imp(s + 9, 1, regua());

    abreItens();
    // Counts the items still to print, including the current one, so a value of 1 means that the
    // last item has been reached.
    int restantes = Q_ItemPedido->RecordCount();
    int linha = s + 10;
    // Items stop above the footer (s+28); an order that goes on keeps s+27 for "**Continua**"
    // alone and carries on from s+11 of the next page.
    for (Q_ItemPedido->First(); !Q_ItemPedido->Eof(); Q_ItemPedido->Next()) {
        // Seventeen items fill s+10 to s+26. With 18 items the last one finds restantes at 1 and
        // may use s+27; with 19 it is 2, so the page breaks and the last two print at s+11 and
        // s+12 of the next page.
        if (linha == s + 27 && restantes > 1) {
            rd->ImpD(s + 27, 80, QStringLiteral("**Continua**"));
            rd->Novapagina();
            linha = s + 11;
        }
        auto it = [this](const char *n) { return Q_ItemPedido->FieldByName(QString::fromLatin1(n)); };
        rd->Imp(linha, 2, it("CODIGO_PRODUTO")->AsString());
        // Forty characters from column 10 end at column 49, which keeps the description clear of
        // the unit at column 52.
        rd->Imp(linha, 10, it("NOME")->AsString().left(40));
        rd->Imp(linha, 52, it("TIPO_UNIDADE_MEDIDA_PRODUTO")->AsString());
        rd->Imp(linha, 60, FormatFloat(QStringLiteral(",0.00#"), it("QUANTIDADE")->AsFloat()));
        // Uses the same limit of 3 decimals as the "Venda" report, but each format allows one
        // optional digit more: two or three decimals below the limit, four or five from it on.
        rd->ImpD(linha, 80, FormatFloat(it("QTDE_DECIMAL")->AsInteger() < 3 ? QStringLiteral(",0.00#") : QStringLiteral(",0.0000#"),
                                        it("VALOR_UNITARIO")->AsFloat()));
        ++linha;
        --restantes;
    }
    // The footer has a fixed place and does not follow the last item, so a short order leaves
    // blank lines above it.
    rd->Imp(s + 28, 3, QStringLiteral("FAVOR CONFERIR A MERCADORIA NO ATO DA ENTREGA"));
    rd->Imp(s + 29, 3, QStringLiteral("NAO ACEITAREMOS RECLAMACOES POSTERIORES"));
}
