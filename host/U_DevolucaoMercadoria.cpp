/*
 * Holds one goods return in memory and hands it to a wizard. The constructor builds the controls,
 * opens the in-memory item table and leaves the queries closed with their SQL set. PreparaPedido
 * then opens the company list and the parameters, copies the order's items into the table through
 * AdicionaItem and sums their value. The assistant button calls AbreAssistente, which whoever
 * shows the screen has to set, and the wizard works on the screen's public members.
 */
#include "U_DevolucaoMercadoria.h"

#include <QVBoxLayout>

TF_DevolucaoMercadoria::TF_DevolucaoMercadoria(QWidget *owner) : TForm(owner)
{
    setObjectName(QStringLiteral("F_DevolucaoMercadoria"));
    SetCaption(QStringLiteral("Devolução de Produtos"));
    auto *corpo = new QVBoxLayout(this);
    AdrockRadioGroup1 = new TRadioGroup(this, QStringLiteral("Tipo"));
    AdrockRadioGroup1->setObjectName(QStringLiteral("AdrockRadioGroup1"));
    // An item's position is the value read back as the kind of return: "Devolução" is 0 and
    // "Devolução com Abatimento Outra Venda" is 8. Inserting a kind in the middle would shift the
    // meaning of those after it.
    AdrockRadioGroup1->SetItems({QStringLiteral("Devolução"), QStringLiteral("Refaturamento"), QStringLiteral("Instruções"),
                                 QStringLiteral("Bonificação"), QStringLiteral("Retorno de Bonificação"),
                                 QStringLiteral("Devolução Rejeitada"), QStringLiteral("Classificação"),
                                 QStringLiteral("Devolução com Título a Pagar"), QStringLiteral("Devolução com Abatimento Outra Venda")});
    AdrockRadioGroup1->SetItemIndex(0);
    AdrockRadioGroup2 = new TRadioGroup(this, QStringLiteral("Devolução"));
    AdrockRadioGroup2->setObjectName(QStringLiteral("AdrockRadioGroup2"));
    AdrockRadioGroup2->SetItems({QStringLiteral("Parcial"), QStringLiteral("Integral")});
    AdrockRadioGroup2->SetItemIndex(0);
    CheckBox1 = new TCheckBox(this, QStringLiteral("Quebra de Peso"));
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));

    Q_Empresa = new TQuery(this);
    Q_Empresa->SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Empresa->SQL.Add(QStringLiteral("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM NOVRA_FIS.EMPRESA ORDER BY CODIGO_EMPRESA"));
    DS_Empresa = new TDataSource(this);
    DS_Empresa->SetDataSet(Q_Empresa);
    DBLookupComboBox1 = new TDBLookupComboBox(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->ListSource = DS_Empresa;
    DBLookupComboBox1->KeyField = QStringLiteral("CODIGO_EMPRESA");
    DBLookupComboBox1->ListField = QStringLiteral("RAZAO_SOCIAL");

    Q_WorkItemPedido = new TRxMemoryData(this);
    Q_WorkItemPedido->setObjectName(QStringLiteral("Q_WorkItemPedido"));
    for (const char *c : {"SEQUENCIAL_PRODUTO", "QUANTIDADE", "QUANTIDADE_CAIXAS", "DESCONTO", "QUANTIDADE_FATURAMENTO",
                          "VALOR_UNITARIO_FATURAMENTO", "VALOR_UNITARIO_TABELA", "valor_unitario", "DESCONTO_SOBREPRECO", "TOTAL_DESCONTO",
                          "TOTAL_DESCONTO_2", "TOTAL_GERAL", "TOTAL_VALOR_ICMS_ST"})
        Q_WorkItemPedido->AddField(QString::fromLatin1(c), TFieldType::Float);
    Q_WorkItemPedido->AddField(QStringLiteral("TIPO_UNIDADE_MEDIDA"), TFieldType::String, 1);
    Q_WorkItemPedido->AddField(QStringLiteral("UNIDADE_MEDIDA_FATURAMENTO"), TFieldType::String, 6);
    // Opened once its fields exist and left open: AdicionaItem appends without opening it, and
    // B_ExcluiItem reads it even before an order is prepared.
    Q_WorkItemPedido->Open();
    DS_WorkItemPedido = new TDataSource(this);
    DS_WorkItemPedido->SetDataSet(Q_WorkItemPedido);

    // Makes a query that the form owns and that stays closed. Its parameters are set by whoever
    // opens it, as AbreParametros does for Q_Parametros.
    auto consulta = [this](const QString &sql) {
        auto *q = new TQuery(this);
        q->SetDatabaseName(QStringLiteral("Data_Base"));
        q->SQL.SetText(sql);
        return q;
    };
    Q_Parametros = consulta(QStringLiteral("SELECT * FROM NOVRA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    // The open titles of an order, with the columns of the instruction screen's title list.
    Q_InstrucaoTitulo = consulta(QStringLiteral(
        "SELECT T.SEQUENCIAL_TITULO_RECEBER \"Chave\", T.NUMERO_TITULO \"Numero\", T.CODIGO_EMPRESA \"Codigo Empresa\",\n"
        "       T.CODIGO_ESPECIE \"Especie\", T.DESCRICAO_TITULO \"Favorecido\", T.DATA_VENCIMENTO \"Vencimento\", T.VALOR \"Valor\",\n"
        "       T.CODIGO_CLIENTE \"Codigo Cliente\", T.DATA_EMISSAO \"Data Emissão\", T.ORIGEM \"Origem\", T.CODIGO_BANCO \"Codigo Banco\",\n"
        "       T.ABATIMENTO, T.NUMERO_TITULO_BANCO, T.SEQUENCIAL_BORDERO \"Borderô\",\n"
        "       NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO\n"
        "  FROM NOVRA_FIN.V_TITULO_RECEBER T\n"
        " WHERE T.DATA_BAIXA IS NULL\n"
        "   AND T.SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
        "                                        WHERE R.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)"));
    // The open titles as the settlement screen lists them, valued on the base date, of every
    // local company when the screen's "Local" is 0; the screen adds the client and month.
    Q_Titulo_Aberto = consulta(QStringLiteral(
        "SELECT V.*, NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_MULTA(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_MULTA,\n"
        "       NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_MORA(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_MORA,\n"
        "       NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_ATUALIZADO\n"
        "  FROM NOVRA_FIN.V_TITULO_RECEBER_ABERTO V\n"
        " WHERE V.CODIGO_EMPRESA = DECODE(:EMPRESA, 0, V.CODIGO_EMPRESA, :EMPRESA)\n"
        "   AND V.CODIGO_EMPRESA_LOCAL = DECODE(:LOCAL, 0, V.CODIGO_EMPRESA_LOCAL, :LOCAL)\n"
        "   AND NOVRA.PERMISSAO_EMPRESA(V.CODIGO_EMPRESA) = 1"));
    // A constant row: COMPOSICAO is 'N' for whatever order is returned, without reading a table of
    // agents.
    Q_Representante = consulta(QStringLiteral("SELECT 'N' COMPOSICAO FROM DUAL"));

    B_ExcluiItem = new TButton(this, QStringLiteral("E&xclui Item"));
    B_ExcluiItem->setObjectName(QStringLiteral("B_ExcluiItem"));
    B_ExcluiItem->OnClick = [this](QObject *) {
        if (!Q_WorkItemPedido->IsEmpty())
            Q_WorkItemPedido->Delete();
    };
    B_Assistente = new TButton(this, QStringLiteral("&Assistente"));
    B_Assistente->setObjectName(QStringLiteral("B_Assistente"));
    B_Assistente->OnClick = [this](QObject *) {
        // Calling an empty std::function throws, so until the callback is set the button does
        // nothing.
        if (AbreAssistente)
            AbreAssistente();
    };
    for (QWidget *w : std::initializer_list<QWidget *>{AdrockRadioGroup1, AdrockRadioGroup2, CheckBox1, DBLookupComboBox1, B_ExcluiItem, B_Assistente})
        corpo->addWidget(w);
}

// Fills six of the table's fifteen fields and posts the row. The billing quantities and prices,
// the totals and UNIDADE_MEDIDA_FATURAMENTO stay as Append leaves them, so a reader can't count on
// them for a row added here.
void TF_DevolucaoMercadoria::AdicionaItem(double produto, double quantidade, double caixas, const QString &tipoUnidade,
                                          double valorUnitario, double desconto)
{
    Q_WorkItemPedido->Append();
    Q_WorkItemPedido->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->SetAsFloat(produto);
    Q_WorkItemPedido->FieldByName(QStringLiteral("QUANTIDADE"))->SetAsFloat(quantidade);
    Q_WorkItemPedido->FieldByName(QStringLiteral("QUANTIDADE_CAIXAS"))->SetAsFloat(caixas);
    Q_WorkItemPedido->FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->SetAsString(tipoUnidade);
    Q_WorkItemPedido->FieldByName(QStringLiteral("valor_unitario"))->SetAsFloat(valorUnitario);
    Q_WorkItemPedido->FieldByName(QStringLiteral("DESCONTO"))->SetAsFloat(desconto);
    Q_WorkItemPedido->Post();
}

void TF_DevolucaoMercadoria::PreparaPedido(double pedido)
{
    // The rows are added to those Q_WorkItemPedido already holds, so this is meant to run once on
    // a new screen, as the host's start-up does.
    pedido_devolvido = pedido;
    valor_devolucao = 0;
    // The order matters: the combo box lists the rows of the open company query, and
    // AbreParametros takes its company from the key set in the combo box.
    Q_Empresa->Open();
    DBLookupComboBox1->reloadList();
    DBLookupComboBox1->SetKeyValue(1);
    AbreParametros();
    TQuery itens(this);
    itens.SetDatabaseName(QStringLiteral("Data_Base"));
    itens.SQL.SetText(QStringLiteral(
        "SELECT I.SEQUENCIAL_PRODUTO, I.QUANTIDADE, NVL(I.TIPO_UNIDADE_MEDIDA, 'P') TIPO, NVL(I.VALOR_UNITARIO, 0) VALOR, P.CODIGO_CLIENTE\n"
        "  FROM NOVRA_VEN.ITEM_PEDIDO I JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
        " WHERE I.SEQUENCIAL_PEDIDO = :P ORDER BY I.SEQUENCIAL_ITEM_PEDIDO"));
    itens.ParamByName(QStringLiteral("P"))->SetAsFloat(pedido);
    for (itens.Open(); !itens.Eof(); itens.Next()) {
        AdicionaItem(itens.Fields(0)->AsFloat(), itens.Fields(1)->AsFloat(), 1, itens.Fields(2)->AsString(), itens.Fields(3)->AsFloat());
        // The client comes from the joined order, so each row carries the same one. An order
        // without items leaves the client and the value at what they were before the loop.
        cliente = itens.Fields(4)->AsFloat();
        // Quantity times unit price, before any discount: 10 at 2.50 and 4 at 5.00 give 25 + 20 =
        // 45.
        valor_devolucao += itens.Fields(1)->AsFloat() * itens.Fields(3)->AsFloat();
    }
    // The payee of a payable title for the return: the supplier that is the client's own entity.
    TQuery fornecedor(this);
    fornecedor.SetDatabaseName(QStringLiteral("Data_Base"));
    fornecedor.SQL.SetText(QStringLiteral(
        "SELECT MIN(F.CODIGO_FORNECEDOR) FROM NOVRA_MAT.FORNECEDOR F JOIN NOVRA_FIN.CLIENTE C ON C.ID_ENTIDADE = F.ID_ENTIDADE\n"
        " WHERE C.CODIGO_CLIENTE = :C"));
    fornecedor.ParamByName(QStringLiteral("C"))->SetAsFloat(cliente);
    // MIN without GROUP BY returns one row even when no supplier shares the client's entity, so
    // the field is read without testing for the end. Among several suppliers the lowest code is
    // taken.
    fornecedor.Open();
    fornecedor_cliente = fornecedor.Fields(0)->AsFloat();
}

void TF_DevolucaoMercadoria::AbreParametros()
{
    // Closed first so that the reopening runs the query for the company now chosen. It has to be
    // called again whenever that company changes.
    Q_Parametros->Close();
    Q_Parametros->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(DBLookupComboBox1->KeyValue());
    Q_Parametros->Open();
}
