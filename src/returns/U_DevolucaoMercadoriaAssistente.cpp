/*
 * Leads the user through a goods return as a stack of numbered pages; the kind of return chosen on
 * F_DevolucaoMercadoria decides which page follows which. FormShow opens one unit of work, a
 * transaction or a savepoint, which Conclui keeps and cancelling or closing undoes. The buttons on
 * the pages run the callbacks in passos, and the Apos methods then enable or lock the navigation.
 * The caption of a forward button is state too: on several pages AvancarClick concludes when it
 * reads kConcluir. The return screen must exist before the wizard is shown and is told the outcome
 * through assistente_concluido.
 */
#include "returns/U_DevolucaoMercadoriaAssistente.h"

#include "U_DevolucaoMercadoria.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal2.h"
#include "module/DataModule_Library.h"
#include "module/U_NOVRA.h"
#include "returns/U_MotivoDevolucao.h"
#include "vcl/Dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

// F_DevolucaoMercadoria is the screen the wizard serves: the kind of return, the client and the
// returned order are read from it. Tipo and Integral tolerate null here, while FormShow refuses to
// start without it.
TF_DevolucaoMercadoriaAssistente *F_DevolucaoMercadoriaAssistente = nullptr;
TF_DevolucaoMercadoria *F_DevolucaoMercadoria = nullptr;

namespace {

// These captions are compared as well as shown. AvancarClick concludes on pages 0, 1, 5 and 11
// when the caption equals kConcluir, and any other text means there is still something to do, so a
// change of wording must go through the constants.
const QString kAvancar = QStringLiteral("&Avançar >");
const QString kConcluir = QStringLiteral("&Concluir");
// Setting, rolling back and releasing must all use this one name, or the wizard would act on a
// savepoint that is not its own.
constexpr const char *kSavepoint = "NOVRA_DEVOLUCAO";

// Writes a key as plain digits for use inside SQL text. The default format keeps six significant
// digits and would turn 1234567 into 1.23457e+06; this one gives 1234567.
QString numero(double v) { return QString::number(v, 'f', 0); }

// The header of one order; the same select once for orders without a sales team and once for
// orders with one.
QString selecaoPedido(bool comEquipe)
{
    // The total value, the item count and the weight all read the same items, so this fragment
    // fills each %1 below. Both variants of the select must return the same columns in the same
    // order for the UNION ALL in textoPedido, which is why the one without a team returns NULL
    // under the team column names.
    const QString item = QStringLiteral(
        "  FROM NOVRA_VEN.ITEM_PEDIDO I JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        " WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO");
    // For unit 'U' the price applies to weight: 10 pieces at 5.00 with a net weight of 2 give a
    // value of 100 and a weight of 20. For unit 'P' the quantity is the weight itself, so 10 at
    // 5.00 gives 50 and 10. NVL around SITUACAO keeps orders whose status is null, because
    // comparing null with 'C' would drop them. The left joins keep orders that have no commercial
    // section or no shipment yet.
    return QStringLiteral(
               "SELECT P.*, TRUNC(P.DATA_EMISSAO) EMISSAO, RV.NOME REGIAO_VENDA,\n"
               "       EC.CODIGO_ENTIDADE CODIGO_ENTIDADE_CLIENTE, EC.CNPJ_CPF CGC_CLIENTE, EC.FANTASIA NOME_FANTASIA_CLIENTE,\n"
               "       EC.NOME RAZAO_SOCIAL_CLIENTE, SC.CODIGO_SITUACAO SEQUENCIAL_SITUACAO_CLIENTE, SC.DESCRICAO DESCRICAO_SITUACAO_CLIENTE,\n"
               "       C.SEQUENCIAL_TABELA_PRECO TABELA_CLIENTE, TP.NUMERO_TABELA, TP.DESCRICAO DESCRICAO_TABELA_PRECO,\n"
               "       CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO DESCRICAO_CONDICAO_PAGAMENTO,\n"
               "       ER.CODIGO_ENTIDADE CODIGO_ENTIDADE_REPRESENTANTE, ER.NOME RAZAO_SOCIAL_REPRESENTANTE,\n"
               "       ER.FANTASIA NOME_FANTASIA_REPRESENTANTE, ESP.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, CAT.DESCRICAO DESCRICAO_CATEGORIA,\n"
               "       NVL((SELECT SUM(I.QUANTIDADE * I.VALOR_UNITARIO * CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(PR.PESO_LIQUIDO, 0) ELSE 1 END)\n%1), 0) VALOR_TOTAL,\n"
               "       NVL((SELECT MAX(ECR.PEDIDO_MINIMO) FROM NOVRA_FIN.ESPECIE_COBRANCA_REPRES ECR\n"
               "             WHERE ECR.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE AND ECR.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA), 0) PEDIDO_MINIMO,\n"
               "       (SELECT COUNT(*)\n%1) QUANTIA_ITENS,\n"
               "       (SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) NOTA_SAIDA,\n"
               "       NVL((SELECT SUM(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN I.QUANTIDADE ELSE PR.PESO_LIQUIDO * I.QUANTIDADE END)\n%1), 0) PESO,\n"
               "       RO.NUMERO_LACRE, EMP.RAZAO_SOCIAL, SEC.DESCRICAO DESCRICAO_SECAO_COMERCIAL, R.PERCENTUAL_LIMITE_PEDIDO,\n"
               "       %2\n"
               "  FROM NOVRA_VEN.PEDIDO P\n"
               "  JOIN NOVRA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
               "  JOIN NOVRA_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = R.ID_ENTIDADE\n"
               "  JOIN NOVRA_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = P.SEQUENCIAL_TABELA_PRECO\n"
               "  JOIN NOVRA_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
               "  JOIN NOVRA_VEN.CATEGORIA_PEDIDO CAT ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
               "  JOIN NOVRA_FIN.ESPECIE_COBRANCA ESP ON ESP.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA\n"
               "  JOIN NOVRA_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = P.SEQUENCIAL_REGIAO_VENDA\n"
               "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
               "  JOIN NOVRA_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = C.ID_ENTIDADE\n"
               "  JOIN NOVRA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
               "  JOIN NOVRA_FIN.SITUACAO_CLIENTE SC ON SC.CODIGO_SITUACAO = C.CODIGO_SITUACAO\n"
               "  %3\n"
               "  LEFT JOIN NOVRA_VEN.SECAO_COMERCIAL SEC ON SEC.ID_SECAO_COMERCIAL = P.ID_SECAO_COMERCIAL\n"
               "  LEFT JOIN NOVRA_VEN.ROMANEIO RO ON RO.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
               " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND P.SEQUENCIAL_PEDIDO > 0 AND NVL(P.SITUACAO, ' ') <> 'C'\n"
               "   AND P.ID_EQUIPE_VENDA IS %4")
        .arg(item,
             comEquipe ? QStringLiteral("EV.CODIGO_EQUIPE_VENDA, EV.DESCRICAO DESCRICAO_EQUIPE_VENDA")
                       : QStringLiteral("NULL CODIGO_EQUIPE_VENDA, NULL DESCRICAO_EQUIPE_VENDA"),
             comEquipe ? QStringLiteral("JOIN NOVRA_VEN.EQUIPE_VENDA EV ON EV.ID_EQUIPE_VENDA = P.ID_EQUIPE_VENDA") : QString(),
             comEquipe ? QStringLiteral("NOT NULL") : QStringLiteral("NULL"));
}

// An order either has a sales team or has none, so the two halves cannot both return it and UNION
// ALL needs no removal of duplicates. The three window totals run over the combined result.
QString textoPedido()
{
    // SITUACAO_PEDIDO is 'C' only with at least one item and a total that reaches the minimum: 3
    // items worth 400 against a minimum of 500 give 'E'. In CONDICAO_PEDIDO an outgoing note is
    // tested first, so an order that was both shipped and invoiced reads FATURADO.
    return QStringLiteral("SELECT /*PRG #5123*/ X.*,\n"
                          "       CASE WHEN X.QUANTIA_ITENS > 0 AND X.VALOR_TOTAL >= X.PEDIDO_MINIMO THEN 'C' ELSE 'E' END SITUACAO_PEDIDO,\n"
                          "       CASE WHEN X.NOTA_SAIDA > 0 THEN 'FATURADO' WHEN X.SEQUENCIAL_ROMANEIO IS NULL THEN 'ABERTO' ELSE 'EXPEDIDO' END CONDICAO_PEDIDO,\n"
                          "       SUM(X.VALOR_TOTAL) OVER () VALOR_TOTAL_GERAL, SUM(X.PESO) OVER () TOTAL_PESO, COUNT(*) OVER () TOTAL_PEDIDO\n"
                          "  FROM (\n")
        + selecaoPedido(false) + QStringLiteral("\nUNION ALL\n") + selecaoPedido(true) + QStringLiteral("\n) X");
}

// Writes columns of the order table alone; the joined and calculated columns of the select stay
// out. Null discounts are stored as 0 and a missing customer order number as 'S/N'. COMISSAO and
// VALOR_FRETE are not set here, only by the update.
const char *kInsercao =
    "INSERT /*PRG #5123*/ INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, DATA_EMISSAO, SEQUENCIAL_CATEGORIA_PEDIDO,\n"
    "  CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_REPRESENTANTE, DATA_CHEGADA, DESCONTO_PROMOCIONAL,\n"
    "  DESCONTO_CONCEDIDO, DESCONTO_DUPLICATA, DESCONTO_ESPECIAL, PEDIDO_CLIENTE, OBSERVACAO, OBSERVACAO_NOTA, USUARIO_DIGITACAO, FORMA_PEDIDO,\n"
    "  ID_ESPECIE_COBRANCA, SITUACAO, MERCADO, ORDEM_CARREGAMENTO, SEQUENCIAL_REGIAO_VENDA, DATA_CANCELAMENTO, DATA_ENTREGA,\n"
    "  ID_SECAO_COMERCIAL, ID_EQUIPE_VENDA)\n"
    "VALUES (:SEQUENCIAL_PEDIDO, :NUMERO_PEDIDO, :CODIGO_EMPRESA, :DATA_EMISSAO, :SEQUENCIAL_CATEGORIA_PEDIDO, :CODIGO_CLIENTE,\n"
    "  :SEQUENCIAL_TABELA_PRECO, :SEQUENCIAL_CONDICAO_PAGAMENTO, :CODIGO_REPRESENTANTE, :DATA_CHEGADA, NVL(:DESCONTO_PROMOCIONAL, 0),\n"
    "  NVL(:DESCONTO_CONCEDIDO, 0), NVL(:DESCONTO_DUPLICATA, 0), NVL(:DESCONTO_ESPECIAL, 0), NVL(:PEDIDO_CLIENTE, 'S/N'), :OBSERVACAO,\n"
    "  :OBSERVACAO_NOTA, :USUARIO_DIGITACAO, :FORMA_PEDIDO, :ID_ESPECIE_COBRANCA, :SITUACAO, :MERCADO, :ORDEM_CARREGAMENTO,\n"
    "  :SEQUENCIAL_REGIAO_VENDA, :DATA_CANCELAMENTO, :DATA_ENTREGA, :ID_SECAO_COMERCIAL, :ID_EQUIPE_VENDA)";

// The row is found by the key as it was read, hence the OLD_ prefix. NUMERO_PEDIDO,
// CODIGO_EMPRESA, SITUACAO and ORDEM_CARREGAMENTO are given on insert and left untouched here. A
// null MERCADO becomes 'I'.
const char *kAlteracao =
    "UPDATE /*PRG #5123*/ NOVRA_VEN.PEDIDO SET DATA_EMISSAO = :DATA_EMISSAO, SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO,\n"
    "  CODIGO_CLIENTE = :CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO,\n"
    "  SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE,\n"
    "  COMISSAO = NVL(:COMISSAO, 0), DATA_CHEGADA = :DATA_CHEGADA, SEQUENCIAL_COTA = :SEQUENCIAL_COTA,\n"
    "  SEQUENCIAL_REDESPACHO = :SEQUENCIAL_REDESPACHO, DESCONTO_PROMOCIONAL = NVL(:DESCONTO_PROMOCIONAL, 0),\n"
    "  DESCONTO_CONCEDIDO = NVL(:DESCONTO_CONCEDIDO, 0), DESCONTO_DUPLICATA = NVL(:DESCONTO_DUPLICATA, 0),\n"
    "  DESCONTO_ESPECIAL = NVL(:DESCONTO_ESPECIAL, 0), PEDIDO_CLIENTE = NVL(:PEDIDO_CLIENTE, 'S/N'),\n"
    "  PREFERENCIA_FATURAMENTO = :PREFERENCIA_FATURAMENTO, MERCADO = NVL(:MERCADO, 'I'), OBSERVACAO = :OBSERVACAO,\n"
    "  OBSERVACAO_NOTA = :OBSERVACAO_NOTA, VALOR_FRETE = :VALOR_FRETE, CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO,\n"
    "  CODIGO_NATUREZA_REMESSA = :CODIGO_NATUREZA_REMESSA, USUARIO_DIGITACAO = :USUARIO_DIGITACAO, FORMA_PEDIDO = :FORMA_PEDIDO,\n"
    "  ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA, SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA,\n"
    "  DATA_CANCELAMENTO = :DATA_CANCELAMENTO, DATA_ENTREGA = :DATA_ENTREGA, ID_SECAO_COMERCIAL = :ID_SECAO_COMERCIAL,\n"
    "  ID_EQUIPE_VENDA = :ID_EQUIPE_VENDA\n"
    " WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO";

const char *kExclusao = "DELETE /*PRG #5123*/ FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO";

TSpeedButton *botao(QWidget *pai, const QString &nome, const QString &texto)
{
    auto *b = new TSpeedButton(pai, texto);
    b->setObjectName(nome);
    return b;
}

}  // namespace

// Builds the pages with their common buttons first, then the controls of single pages, the queries
// and finally the handlers. No query is opened and no transaction begins here; that waits until
// the form is shown.
TF_DevolucaoMercadoriaAssistente::TF_DevolucaoMercadoriaAssistente(QWidget *owner) : TForm(owner)
{
    setObjectName(QStringLiteral("F_DevolucaoMercadoriaAssistente"));
    SetCaption(QStringLiteral("Assistente - Devolução Mercadoria"));
    // Only the minimize icon: the wizard ends through its own buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    KeyPreview = true;
    auto *corpo = new QVBoxLayout(this);
    Notebook1 = new QStackedWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    corpo->addWidget(Notebook1);

    // The position in this list is the page number used by vai, by the button arrays and by the
    // switch statements. Inserting an entry in the middle would shift all of them. Page 11 has no
    // text because its radio group says enough.
    const std::array<QStringList, kPaginas> textos = {
        QStringList{QStringLiteral("Clique no Botão Atualiza Pedido Devolvido para atualizar"),
                    QStringLiteral("os Valores de Desconto e quantidade devolvida no "), QStringLiteral("Pedido que está sendo devolvido."),
                    QStringLiteral("Clique em Avançar  para continuar, e Cancelar para encerrar.")},
        QStringList{QStringLiteral("Clique no Botão Instrução para realizar o a Concessão de "), QStringLiteral("Abatimento.")},
        QStringList{QStringLiteral("Clique no Botão Instrução para realizar o a Devolução "), QStringLiteral("Integral.")},
        QStringList{QStringLiteral("Clique no Botão Baixa Título para efetuar a Baixa do(s) "), QStringLiteral("Título(s).")},
        QStringList{QStringLiteral("Clique no Botão Gerar Pedido para Gerar um Novo Pedido"), QStringLiteral("para os produtos devolvidos.")},
        QStringList{QStringLiteral("Clique no Botão Instrução para realizar a Instrução desejada.")},
        QStringList{QStringLiteral("Informe o motivo da Devolução:")},
        QStringList{QStringLiteral("Clique no botão abaixo para lançar o Título a Receber:")},
        QStringList{QStringLiteral("Se desejar tranportar os Produtos Expedidos do Pedido"), QStringLiteral("Devolvido para o Pedido a ser Refaturado, clique no"),
                    QStringLiteral("botão abaixo.")},
        QStringList{QStringLiteral("Clique no Botão Instrução para realizar a Concessão de "), QStringLiteral("Abatimento, ou no Botão Titulo Pagar para fazer um "),
                    QStringLiteral("lançamento no valor do desconto.")},
        QStringList{QStringLiteral("Informe o Pedido de Venda para Abatimento:")},
        QStringList{},
    };
    // Each page gets an empty layout between its text and its button bar, so controls added after
    // the loop still land above the buttons.
    std::array<QVBoxLayout *, kPaginas> conteudo{};
    for (int i = 0; i < kPaginas; ++i) {
        Pagina[size_t(i)] = new QWidget(Notebook1);
        Pagina[size_t(i)]->setObjectName(QStringLiteral("Pagina%1").arg(i));
        auto *v = new QVBoxLayout(Pagina[size_t(i)]);
        for (const QString &t : textos[size_t(i)])
            v->addWidget(new TLabel(Pagina[size_t(i)], t));
        conteudo[size_t(i)] = new QVBoxLayout;
        v->addLayout(conteudo[size_t(i)]);
        v->addStretch(1);
        auto *barra = new QHBoxLayout;
        Voltar[size_t(i)] = botao(Pagina[size_t(i)], QStringLiteral("Voltar%1").arg(i), QStringLiteral("< &Voltar"));
        Avancar[size_t(i)] = botao(Pagina[size_t(i)], QStringLiteral("Avancar%1").arg(i), i == 6 ? QStringLiteral("&Avançar>") : kAvancar);
        Cancelar[size_t(i)] = botao(Pagina[size_t(i)], QStringLiteral("Cancelar%1").arg(i), QStringLiteral("&Cancelar"));
        barra->addStretch(1);
        barra->addWidget(Voltar[size_t(i)]);
        barra->addWidget(Avancar[size_t(i)]);
        barra->addWidget(Cancelar[size_t(i)]);
        v->addLayout(barra);
        Notebook1->addWidget(Pagina[size_t(i)]);
        // The page number is captured by value because the click comes long after the loop has
        // ended. It is how the three shared handlers know which page they were called from.
        Voltar[size_t(i)]->OnClick = [this, i](QObject *) { VoltarClick(i); };
        Avancar[size_t(i)]->OnClick = [this, i](QObject *) { AvancarClick(i); };
        Cancelar[size_t(i)]->OnClick = [this, i](QObject *) { CancelarClick(i); };
    }
    // SpeedButton2 and SpeedButton3 are second names for the forward buttons of pages 0 and 1, not
    // extra buttons. The new object name replaces Avancar0 and Avancar1, so a lookup by those
    // names finds nothing.
    SpeedButton2 = Avancar[0];
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton3 = Avancar[1];
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    // These pages can be the last one of a route. Pages 3, 7 and 9 conclude without looking at the
    // caption; pages 1 and 5 depend on it, and for kind 4 AvancarClick gives page 1 the other
    // caption.
    for (int i : {1, 3, 5, 7, 9})
        Avancar[size_t(i)]->SetCaption(kConcluir);
    // Every kind except 2 starts on page 6, so it has no page to go back to.
    Voltar[6]->setVisible(false);

    // Puts an action button into the content layout of its page and returns it for the handlers
    // further down. Capturing by reference is enough because the lambda is used only while the
    // constructor runs.
    auto acao = [&](int pagina, const char *nome, const QString &texto) {
        TSpeedButton *b = botao(Pagina[size_t(pagina)], QString::fromLatin1(nome), texto);
        conteudo[size_t(pagina)]->addWidget(b);
        return b;
    };
    B_GerarPedido = acao(0, "B_GerarPedido", QStringLiteral("A&tualiza Pedido Devolvido"));
    B_Instrucao = acao(1, "B_Instrucao", QStringLiteral("&Instrução"));
    SpeedButton6 = acao(2, "SpeedButton6", QStringLiteral("&Instrução"));
    B_BaixaTitulo = acao(3, "B_BaixaTitulo", QStringLiteral("&Baixa Título"));
    b_Pedido = acao(4, "b_Pedido", QStringLiteral("&Gerar Pedido"));
    B_Instrucao5 = acao(5, "B_Instrucao5", QStringLiteral("&Instrução"));
    B_TituloReceber = acao(7, "B_TituloReceber", QStringLiteral("&Título a Receber"));
    B_Exportacao = acao(8, "B_Exportacao", QStringLiteral("Exportação dos Produtos Expedidos"));
    B_ExportacaoManual = acao(8, "B_ExportacaoManual", QStringLiteral("Exportação dos Produtos - Manual"));
    B_Instrucao9 = acao(9, "B_Instrucao9", QStringLiteral("&Instrução"));
    B_TituloPagar9 = acao(9, "B_TituloPagar9", QStringLiteral("&Título Pagar"));

    auto *motivo = new QHBoxLayout;
    motivo->addWidget(new TLabel(Pagina[6], QStringLiteral("Motivo")));
    CurrencyEdit1 = new TNumEdit(Pagina[6]);
    CurrencyEdit1->setObjectName(QStringLiteral("CurrencyEdit1"));
    CurrencyEdit1->SetDecimals(0);
    CurrencyEdit1->ShowSeparator = false;
    B_PesquisaMotivo = botao(Pagina[6], QStringLiteral("B_PesquisaMotivo"), QStringLiteral("..."));
    Label16 = new TLabel(Pagina[6], QStringLiteral("-"));
    Label16->setObjectName(QStringLiteral("Label16"));
    B_Motivos = botao(Pagina[6], QStringLiteral("B_Motivos"), QStringLiteral("Motivos"));
    motivo->addWidget(CurrencyEdit1);
    motivo->addWidget(B_PesquisaMotivo);
    motivo->addWidget(Label16, 1);
    motivo->addWidget(B_Motivos);
    conteudo[6]->addLayout(motivo);

    auto *abatimento = new QHBoxLayout;
    abatimento->addWidget(new TLabel(Pagina[10], QStringLiteral("Pedido")));
    CurrencyEdit2 = new TNumEdit(Pagina[10]);
    CurrencyEdit2->setObjectName(QStringLiteral("CurrencyEdit2"));
    CurrencyEdit2->SetDecimals(0);
    CurrencyEdit2->ShowSeparator = false;
    // The order cannot be typed, only taken from the search. SetValue from code still works on a
    // read-only field.
    CurrencyEdit2->setReadOnly(true);
    B_PesquisaPedido = botao(Pagina[10], QStringLiteral("B_PesquisaPedido"), QStringLiteral("..."));
    abatimento->addWidget(CurrencyEdit2);
    abatimento->addWidget(B_PesquisaPedido);
    abatimento->addStretch(1);
    conteudo[10]->addLayout(abatimento);

    cxRadioGroup1 = new TRadioGroup(Pagina[11]);
    cxRadioGroup1->setObjectName(QStringLiteral("cxRadioGroup1"));
    // The order of the items matters: AvancarClick takes index 0 as the instruction and anything
    // else as the payable title.
    cxRadioGroup1->SetItems({QStringLiteral("Instrução"), QStringLiteral("Título a Pagar")});
    cxRadioGroup1->SetItemIndex(0);
    conteudo[11]->addWidget(cxRadioGroup1);

    Q_Pedido = new TQuery(this);
    Q_Pedido->setObjectName(QStringLiteral("Q_Pedido"));
    Q_Pedido->SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Pedido->SQL.SetText(textoPedido());
    // Changes to the order header wait in memory until they are applied, which lets desfazUnidade
    // throw them away. The select spans many tables, so the three statements of UPD_Pedido do the
    // writing.
    Q_Pedido->SetCachedUpdates(true);
    UPD_Pedido = new TUpdateSQL(this);
    UPD_Pedido->InsertSQL.SetText(QString::fromUtf8(kInsercao));
    UPD_Pedido->ModifySQL.SetText(QString::fromUtf8(kAlteracao));
    UPD_Pedido->DeleteSQL.SetText(QString::fromUtf8(kExclusao));
    Q_Pedido->SetUpdateObject(UPD_Pedido);
    Q_Pedido->AfterOpen = [](TDataSet *ds) {
        for (const char *c : {"VALOR_TOTAL", "VALOR_TOTAL_GERAL"})
            if (TField *f = ds->FindField(QString::fromLatin1(c)))
                f->DisplayFormat = QStringLiteral(",0.00");
        if (TField *f = ds->FindField(QStringLiteral("TOTAL_PESO")))
            f->DisplayFormat = QStringLiteral(",0.0");
    };
    Q_Pedido->AfterInsert = [this](TDataSet *ds) { Q_PedidoAfterInsert(ds); };
    Q_Pedido->BeforePost = [this](TDataSet *ds) { Q_PedidoBeforePost(ds); };
    DS_Pedido = new TDataSource(this);
    DS_Pedido->SetDataSet(Q_Pedido);

    // Fetches the operation of the returned order's category, which decides for kind 4 whether the
    // wizard ends right after page 0.
    Q_Verifica_Categoria = new TQuery(this);
    Q_Verifica_Categoria->SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Verifica_Categoria->SQL.SetText(QStringLiteral(
        "SELECT /*PRG #5123*/ C.OPERACAO OPERACAO_CATEGORIA FROM NOVRA_VEN.PEDIDO P\n"
        "  JOIN NOVRA_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        " WHERE P.SEQUENCIAL_PEDIDO = :sequencial_pedido"));
    // Returns the order only if it belongs to the given client and representative and has at least
    // one receivable title without a settlement date. selecaoPedidosAbatimento lists orders by the
    // same conditions, so the two must change together.
    Q_ValidaPedido = new TQuery(this);
    Q_ValidaPedido->SetDatabaseName(QStringLiteral("Data_Base"));
    Q_ValidaPedido->SQL.SetText(QStringLiteral(
        "SELECT /*PRG #5123*/ P.SEQUENCIAL_PEDIDO FROM NOVRA_VEN.PEDIDO P\n"
        " WHERE P.CODIGO_CLIENTE = :codigo_cliente AND P.CODIGO_REPRESENTANTE = :codigo_representante\n"
        "   AND P.SEQUENCIAL_PEDIDO = :sequencial_pedido\n"
        "   AND EXISTS (SELECT 1 FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
        "                 JOIN NOVRA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER\n"
        "                WHERE RT.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND T.DATA_BAIXA IS NULL)"));

    // Reason and abatement order: F3 searches, Enter and leaving check.
    CurrencyEdit1->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == VK_F3) {
            key = 0;
            PesquisaMotivo();
        } else if (key == VK_RETURN) {
            key = 0;
            CurrencyEdit1Exit();
        }
    };
    CurrencyEdit1->OnExit = [this](QObject *) { CurrencyEdit1Exit(); };
    B_PesquisaMotivo->OnClick = [this](QObject *) { PesquisaMotivo(); };
    B_Motivos->OnClick = [this](QObject *) {
        // The list lives only for this click. Libera deletes it on every way out, including an
        // exception from ShowModal, and first clears the global pointer so that nobody follows it
        // to a deleted form.
        auto *lista = CreateForm<TF_MotivoDevolucao>(this);
        F_MotivoDevolucao = lista;
        struct Libera {
            TF_MotivoDevolucao *f;
            ~Libera()
            {
                if (F_MotivoDevolucao == f)
                    F_MotivoDevolucao = nullptr;
                delete f;
            }
        } libera{lista};
        lista->ShowModal();
    };
    CurrencyEdit2->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == VK_F3) {
            key = 0;
            PesquisaPedidoAbatimento();
        }
    };
    CurrencyEdit2->OnExit = [this](QObject *) { CurrencyEdit2Exit(); };
    B_PesquisaPedido->OnClick = [this](QObject *) { PesquisaPedidoAbatimento(); };

    // Starts from an order contained in a distribution and returns the distribution's own order
    // with its outgoing notes, oldest key first. The parameter is matched against the distribution
    // items, while the order number returned comes from the distribution header. Orders without
    // any related receivable title are left out.
    Q_PedidoAgrupado = new TQuery(this);
    Q_PedidoAgrupado->SetDatabaseName(QStringLiteral("Data_Base"));
    Q_PedidoAgrupado->SQL.SetText(QStringLiteral(
        "SELECT /*PRG #5123*/ D.SEQUENCIAL_PEDIDO, NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA, NS.VALOR_TOTAL\n"
        "  FROM NOVRA_VEN.DISTRIBUICAO_PEDIDO D\n"
        "  JOIN NOVRA_VEN.ITEM_DISTRIBUICAO_PEDIDO ID ON ID.ID_DISTRIBUICAO_PEDIDO = D.ID_DISTRIBUICAO_PEDIDO\n"
        "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO\n"
        " WHERE ID.SEQUENCIAL_PEDIDO = :sequencial_pedido\n"
        "   AND EXISTS (SELECT 1 FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER RT WHERE RT.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO)\n"
        " ORDER BY NS.SEQUENCIAL_NOTA_SAIDA"));
    // The buttons call the steps through these callbacks instead of calling the methods directly,
    // so a step can be replaced without touching the navigation. The callers test for an empty
    // callback before using it.
    passos.atualizaPedidoDevolvido = [this] { return B_GerarPedidoClick(); };
    passos.gerarPedido = [this] { b_PedidoClick(); };
    passos.exportacaoProdutos = [this] { B_ExportacaoClick(); };
    passos.instrucao = [this] { InstrucaoClick(false); };
    passos.instrucaoIntegral = [this] { InstrucaoClick(true); };
    passos.baixaTitulo = [this] { B_BaixaTituloClick(); };
    passos.tituloReceber = [this] { B_TituloReceberClick(); };
    passos.tituloPagar = [this] { return TituloPagarPasso(); };
    passos.exportacaoManual = [this] { B_ExportacaoManualClick(); };

    // The steps; the enabling after each follows it also when its screen failed.
    B_GerarPedido->OnClick = [this](QObject *) {
        if (!passos.atualizaPedidoDevolvido)
            return;
        bool ok = false;
        try {
            ok = passos.atualizaPedidoDevolvido();
        } catch (...) {
            // A step that throws counts as not done: the update button and the way back stay
            // enabled for another try. The exception is then passed on so that it is still
            // reported.
            AposAtualizaPedido(false);
            throw;
        }
        AposAtualizaPedido(ok);
    };
    // The three instruction buttons share one step and one follow-up. The lambda captures this and
    // reads passos at the click, so a callback exchanged after construction is the one that runs.
    for (TSpeedButton *b : {B_Instrucao, B_Instrucao5, B_Instrucao9})
        b->OnClick = [this](QObject *) { rodaPasso(passos.instrucao, [this] { AposInstrucao(); }); };
    SpeedButton6->OnClick = [this](QObject *) { rodaPasso(passos.instrucaoIntegral, [this] { AposInstrucaoIntegral(); }); };
    B_BaixaTitulo->OnClick = [this](QObject *) { rodaPasso(passos.baixaTitulo, [this] { AposBaixaTitulo(); }); };
    b_Pedido->OnClick = [this](QObject *) { rodaPasso(passos.gerarPedido, [this] { AposGerarPedido(); }); };
    B_TituloReceber->OnClick = [this](QObject *) {
        if (!passos.tituloReceber)
            return;
        // Called directly and not through rodaPasso: if the step throws, AposTituloReceber is
        // skipped and the forward button of page 7 stays disabled.
        passos.tituloReceber();
        AposTituloReceber();
    };
    // Exporting is optional, so neither export button has a follow-up and the forward button of
    // page 8 does not wait for them.
    B_Exportacao->OnClick = [this](QObject *) {
        if (passos.exportacaoProdutos)
            passos.exportacaoProdutos();
    };
    B_ExportacaoManual->OnClick = [this](QObject *) {
        if (passos.exportacaoManual)
            passos.exportacaoManual();
    };
    B_TituloPagar9->OnClick = [this](QObject *) {
        // Instruction and payable title are alternatives on page 9. Choosing the title switches
        // the instruction off before the step runs; entering the page again from page 0 enables
        // both.
        B_Instrucao9->setEnabled(false);
        tituloPagar(9);
    };
    resize(520, 300);
}

TF_DevolucaoMercadoriaAssistente::~TF_DevolucaoMercadoriaAssistente()
{
    // A wizard released with its unit still open (its screen went away) keeps nothing of it.
    try {
        // An exception that leaves a destructor would end the program, so a failing rollback is
        // swallowed here. Q_Pedido is still usable at this point, because child objects are
        // destroyed after this body.
        desfazUnidade();
    } catch (...) {
    }
    if (F_DevolucaoMercadoriaAssistente == this)
        F_DevolucaoMercadoriaAssistente = nullptr;
}

// Gives -1 when the return screen does not exist, a value that differs from every kind number
// tested in this class.
int TF_DevolucaoMercadoriaAssistente::Tipo() const
{
    return F_DevolucaoMercadoria ? F_DevolucaoMercadoria->AdrockRadioGroup1->ItemIndex() : -1;
}

// True when the second radio group of the return screen is on index 1; without the screen the
// answer is false.
bool TF_DevolucaoMercadoriaAssistente::Integral() const
{
    return F_DevolucaoMercadoria && F_DevolucaoMercadoria->AdrockRadioGroup2->ItemIndex() == 1;
}

void TF_DevolucaoMercadoriaAssistente::vai(int pagina) { Notebook1->setCurrentIndex(pagina); }

// Opens the unit of work once; a second call changes nothing. Inside a transaction that is already
// running it sets only a savepoint, so that undoing the wizard leaves the caller's earlier work
// alone.
void TF_DevolucaoMercadoriaAssistente::abreUnidade()
{
    if (UnidadeAberta())
        return;
    m_db = DataModule_Library->Database1;
    if (m_db->InTransaction()) {
        m_db->Savepoint(QString::fromLatin1(kSavepoint));
        // Recorded after the savepoint was set: if that call throws, the unit still counts as not
        // open and nothing is undone later.
        m_unidade = Unidade::Savepoint;
    } else {
        m_db->StartTransaction();
        m_unidade = Unidade::Transacao;
    }
}

// Can be called repeatedly. The state is copied and reset before anything else, so the close that
// follows a cancel, or the destructor after that, does not roll back a second time even if the
// first rollback threw.
void TF_DevolucaoMercadoriaAssistente::desfazUnidade()
{
    const Unidade u = m_unidade;
    m_unidade = Unidade::Nenhuma;
    // The cached edits are dropped along with the database work; otherwise the dataset would still
    // hold changes to rows that the rollback has put back.
    if (Q_Pedido->Active()) {
        Q_Pedido->CancelUpdates();
        Q_Pedido->Close();
    }
    if (u == Unidade::Transacao) {
        // The transaction may have been ended elsewhere in the meantime, and then there is nothing
        // left to roll back.
        if (m_db->InTransaction())
            m_db->Rollback();
    } else if (u == Unidade::Savepoint && m_db->InTransaction()) {
        // Rolling back to a savepoint undoes the work after it but keeps the savepoint itself, so
        // it is released separately. The surrounding transaction stays open for its owner.
        m_db->RollbackToSavepoint(QString::fromLatin1(kSavepoint));
        m_db->ReleaseSavepoint(QString::fromLatin1(kSavepoint));
    }
}

void TF_DevolucaoMercadoriaAssistente::FormShow()
{
    TForm::FormShow();
    if (!F_DevolucaoMercadoria)
        throw Exception(QStringLiteral("A tela de Devolução de Produtos não está aberta."));
    // Comes after the check for the return screen, so the exception above leaves no unit open.
    abreUnidade();
    // Clears what an earlier run may have left; 0 means that no abatement order has been chosen.
    sequencial_pedido_abatimento = 0;
    atualiza_item = false;
    // Kind 2 consists of the instruction alone and starts on page 5, whose forward button waits
    // for AposInstrucao. Other kinds start with the reason on page 6, whose forward button waits
    // for CurrencyEdit1Exit.
    if (Tipo() == 2) {
        vai(5);
        Voltar[5]->setEnabled(false);
        Avancar[5]->SetCaption(kConcluir);
        Avancar[5]->setEnabled(false);
    } else {
        vai(6);
        Avancar[6]->setEnabled(false);
    }
    Voltar[0]->setEnabled(false);
    F_DevolucaoMercadoria->assistente_aberto = 1;
}

void TF_DevolucaoMercadoriaAssistente::FormCloseQuery(bool &canClose)
{
    // The base class may refuse the close, and then the unit has to survive. Conclui and
    // CancelarClick have already ended it when they call Close, so this undo applies to the other
    // ways of closing.
    TForm::FormCloseQuery(canClose);
    // Closed without concluding: nothing of the return stays.
    if (canClose && UnidadeAberta())
        desfazUnidade();
}

// The database goes first: if the commit throws, the unit still counts as open, the return is not
// marked as concluded and the form does not close. With a savepoint nothing is final yet;
// releasing it merges the work into the outer transaction, whose owner decides.
void TF_DevolucaoMercadoriaAssistente::Conclui()
{
    if (m_unidade == Unidade::Transacao) {
        m_db->Commit();
    } else if (m_unidade == Unidade::Savepoint) {
        m_db->ReleaseSavepoint(QString::fromLatin1(kSavepoint));
    }
    // Must be reset before Close, because FormCloseQuery undoes a unit that is still open.
    m_unidade = Unidade::Nenhuma;
    // Writes nothing: it marks the cached changes as done now that the work is kept.
    if (Q_Pedido->Active())
        Q_Pedido->CommitUpdates();
    F_DevolucaoMercadoria->assistente_concluido = true;
    Close();
}

// Runs a step and then its follow-up, on success as well as on failure. In the failing case the
// follow-up has to come before the rethrow, since nothing after it would run. An empty step skips
// both.
void TF_DevolucaoMercadoriaAssistente::rodaPasso(const std::function<void()> &passo, const std::function<void()> &depois)
{
    if (!passo)
        return;
    try {
        passo();
    } catch (...) {
        depois();
        throw;
    }
    depois();
}

// The step returns the title it created, or 0 for none. The page goes along because pages 0, 9 and
// 11 react differently to the result.
void TF_DevolucaoMercadoriaAssistente::tituloPagar(int pagina)
{
    if (!passos.tituloPagar)
        return;
    gerou_titulo = passos.tituloPagar();
    AposTituloPagar(pagina, gerou_titulo);
}

// Picks the next page from the current page and the kind, and sets up its buttons; forward is
// mostly disabled until that page's step has run. Kinds 0 and 3 go 6, 0, 1. Kind 1 goes 6, 0, 4,
// 8, 11 and then page 1 or the payable title. Kind 4 goes 6, 0, 1, 7; kind 6 goes 6, 0, 9; kind 7
// goes 6, 0; kind 8 goes 6, 10, 0, 5. Kind 2 has page 5 only.
void TF_DevolucaoMercadoriaAssistente::AvancarClick(int pagina)
{
    const int tipo = Tipo();
    switch (pagina) {
    case 0:
        switch (tipo) {
        case 0:
        case 3:
            vai(1);
            Voltar[1]->setEnabled(true);
            Avancar[1]->SetCaption(kConcluir);
            Avancar[1]->setEnabled(false);
            break;
        case 1:
            vai(4);
            Voltar[4]->setEnabled(true);
            Avancar[4]->SetCaption(kAvancar);
            Avancar[4]->setEnabled(false);
            break;
        case 6:
            vai(9);
            B_Instrucao9->setEnabled(true);
            B_TituloPagar9->setEnabled(true);
            Avancar[9]->setEnabled(false);  // until the instruction or the payable title is done
            break;
        case 4: {
            // Closed first so that the new parameter takes effect. When the category of the
            // returned order has operation 'B', the return ends here, without the instruction and
            // without the receivable title.
            Q_Verifica_Categoria->Close();
            Q_Verifica_Categoria->ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(F_DevolucaoMercadoria->pedido_devolvido);
            Q_Verifica_Categoria->Open();
            if (!Q_Verifica_Categoria->IsEmpty()
                && Q_Verifica_Categoria->FieldByName(QStringLiteral("OPERACAO_CATEGORIA"))->AsString() == QLatin1String("B")) {
                Conclui();
                return;
            }
            vai(1);
            Voltar[1]->setEnabled(true);
            Avancar[1]->SetCaption(kAvancar);
            Avancar[1]->setEnabled(false);
            break;
        }
        case 7:
            // Kind 7 uses the same button twice. The first click runs the payable title; if one is
            // created, AposTituloPagar changes the caption to kConcluir and the next click
            // concludes. Without a title the next click runs the step again.
            if (Avancar[0]->Caption() == kConcluir)
                Conclui();
            else
                tituloPagar(0);
            break;
        case 8:
            vai(5);
            Voltar[5]->setEnabled(true);
            Avancar[5]->SetCaption(kConcluir);
            Avancar[5]->setEnabled(false);
            break;
        default:
            break;
        }
        break;
    case 1:
    case 5:
        // Page 1 is the last page for kinds 0, 1 and 3 but an intermediate one for kind 4, which
        // goes on to the receivable title. The caption set on entering the page tells the two
        // cases apart.
        if (Avancar[size_t(pagina)]->Caption() == kConcluir) {
            Conclui();
        } else if (pagina == 1) {
            vai(7);
            Avancar[7]->setEnabled(false);
        } else {
            vai(4);
        }
        break;
    case 2:
        vai(3);
        Voltar[3]->setEnabled(true);
        Avancar[3]->setEnabled(false);
        break;
    case 3:
    case 7:
    case 9:
        Conclui();
        break;
    case 4:
        vai(8);
        // The manual export is offered only when the configuration value CALCULO_FATURAMENTO is
        // METODO_E. It is read on each move from page 4, so a changed setting shows up the next
        // time.
        B_ExportacaoManual->setVisible(ValorConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() == QLatin1String("METODO_E"));
        break;
    case 6:
        if (tipo == 8) {
            vai(10);
            // Stays disabled until CurrencyEdit2Exit has accepted an abatement order.
            Avancar[10]->setEnabled(false);
            Voltar[10]->setEnabled(true);
            Cancelar[10]->setEnabled(true);
        } else if (tipo == 2 || tipo == 5) {
            // these kinds do not go on from the reason
        } else {
            vai(0);
            Voltar[0]->setEnabled(true);
            // Opens once the returned order has been updated, in AposAtualizaPedido.
            Avancar[0]->setEnabled(false);
        }
        break;
    case 8:
        if (tipo == 1) {
            vai(11);
            Voltar[11]->setEnabled(true);
            Avancar[11]->setEnabled(true);
            Cancelar[11]->setEnabled(true);
        } else if (tipo == 0 && Integral()) {
            vai(2);
            Voltar[2]->setEnabled(true);
            Avancar[2]->setEnabled(false);
        } else if (tipo == 7) {
            vai(1);
            Voltar[1]->setEnabled(true);
            Avancar[1]->SetCaption(kConcluir);
            Avancar[1]->setEnabled(false);
        }
        break;
    case 10:
        vai(0);
        Voltar[0]->setEnabled(true);
        Avancar[0]->setEnabled(false);
        break;
    case 11:
        // Tested before the radio group: once the payable title exists, the choice between
        // instruction and title no longer matters and the click concludes.
        if (Avancar[11]->Caption() == kConcluir) {
            Conclui();
            F_DevolucaoMercadoria->assistente_aberto = 0;
        } else if (tipo == 1) {
            // The instruction has its own page, which then becomes the last one. The payable title
            // runs from here without changing the page, and its result sets the caption of this
            // button.
            if (cxRadioGroup1->ItemIndex() == 0) {
                vai(1);
                Voltar[1]->setEnabled(true);
                Avancar[1]->SetCaption(kConcluir);
                Avancar[1]->setEnabled(false);
            } else {
                tituloPagar(11);
            }
        }
        break;
    default:
        break;
    }
}

// Only changes pages and buttons; it undoes no database work. That is why the follow-up of a
// completed step usually locks the way back. From page 0 it returns to the reason for every kind,
// so kind 8 then passes through page 10 again.
void TF_DevolucaoMercadoriaAssistente::VoltarClick(int pagina)
{
    const int tipo = Tipo();
    switch (pagina) {
    case 0:
    case 10:
        vai(6);
        break;
    case 1:
    case 5:
    case 9:
        // Kind 1 reached the instruction from page 11 and returns there, while others came from
        // page 0. For kinds 2 and 5 the click does nothing.
        if (tipo == 1)
            vai(11);
        else if (tipo != 2 && tipo != 5)
            vai(0);
        break;
    case 2:
        if (tipo == 1 && Integral())
            vai(4);
        else if (tipo == 0 && Integral())
            vai(0);
        break;
    case 3:
        vai(2);
        break;
    case 4:
        if (tipo == 1)
            vai(0);
        break;
    case 7:
        vai(1);
        // Page 1 is put back as it was on entry: the way back is open and forward waits for the
        // instruction again.
        Voltar[1]->setEnabled(true);
        Avancar[1]->setEnabled(false);
        break;
    case 8:
        vai(4);
        // Page 8 is reached by going forward from page 4, so page 4 reappears in the state
        // AposGerarPedido leaves it in: forward open, back locked.
        Voltar[4]->setEnabled(false);
        Avancar[4]->setEnabled(true);
        break;
    case 11:
        vai(8);
        break;
    default:
        break;
    }
}

void TF_DevolucaoMercadoriaAssistente::esvaziaItensDevolvidos()
{
    TDataSet *itens = F_DevolucaoMercadoria->Q_WorkItemPedido;
    // The screen's own removal takes each item off; a removal that takes nothing ends the loop.
    while (itens->Active() && !itens->IsEmpty()) {
        // The count shows whether the click removed anything. Three items go 3, 2, 1, 0 and the
        // loop ends on the empty set; if 3 is still 3 after the click, for instance because the
        // removal was refused, the loop stops instead of running forever.
        const int antes = itens->RecordCount();
        F_DevolucaoMercadoria->B_ExcluiItem->Click();
        if (itens->RecordCount() >= antes)
            break;
        itens->Next();
    }
}

// Page 6 cancels without a question, while other pages ask first. Any answer but yes leaves the
// wizard exactly as it was.
void TF_DevolucaoMercadoriaAssistente::CancelarClick(int pagina)
{
    if (pagina != 6
        && MessageBox(QStringLiteral("Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? "), QStringLiteral("Atenção"),
                      MB_YESNO | MB_ICONWARNING)
               != IDYES)
        return;
    // The rollback comes before the items are taken off the screen. In the other order, whatever
    // the removal writes would fall inside the unit and be rolled back with it.
    desfazUnidade();
    esvaziaItensDevolvidos();
    F_DevolucaoMercadoria->assistente_concluido = false;
    Close();
}

void TF_DevolucaoMercadoriaAssistente::PesquisaMotivo()
{
    SetActiveControl(CurrencyEdit1);
    // Lists active reasons only, but the chosen code still goes through CurrencyEdit1Exit, which
    // fetches the description and opens the forward button.
    const QVariant r = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT /*PRG #5123*/ codigo_motivo_devolucao_venda \"Código\", descricao \"Descrição\"\n"
                       "  FROM NOVRA_VEN.MOTIVO_DEVOLUCAO_VENDA WHERE NVL(ATIVO, 0) = 1"),
        1, 2, 1, pgWordSearch);
    if (r.isNull())
        return;
    CurrencyEdit1->SetValue(r.toDouble());
    CurrencyEdit1Exit();
}

void TF_DevolucaoMercadoriaAssistente::CurrencyEdit1Exit()
{
    // Reads the text in the field, so that Enter, pressed while the cursor is still there, checks
    // what has just been typed.
    const double codigo = CurrencyEdit1->TextToValue(CurrencyEdit1->text());
    if (codigo == 0) {
        Avancar[6]->setEnabled(false);
        MessageBox(QStringLiteral("É necessário informar o motivo da Devolução! "), QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
        SetActiveControl(CurrencyEdit1);
        return;
    }
    // Inactive reasons are fetched too and sorted out below. A null flag is read as 0, so a reason
    // without one is refused like an inactive one.
    auto q = NovaConsulta(QStringList{
        QStringLiteral("SELECT /*PRG #5123*/ DESCRICAO, NVL(ATIVO, 0) ATIVO FROM NOVRA_VEN.MOTIVO_DEVOLUCAO_VENDA"),
        QStringLiteral(" WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = :CODIGO")});
    q->ParamByName(QStringLiteral("CODIGO"))->SetAsFloat(codigo);
    q->Open();
    // A reason that does not exist or is no longer active cannot carry a return.
    if (q->IsEmpty() || q->FieldByName(QStringLiteral("ATIVO"))->AsInteger() != 1) {
        // Otherwise the description of the reason accepted before would stay beside the refused
        // code.
        Label16->SetCaption(QString());
        Avancar[6]->setEnabled(false);
        MessageBox(QStringLiteral("Motivo de devolução não cadastrado ou inativo! "), QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
        SetActiveControl(CurrencyEdit1);
        return;
    }
    Label16->SetCaption(q->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
    // The only place that opens the forward button of page 6, so no kind gets past it without a
    // valid reason.
    Avancar[6]->setEnabled(true);
}

QString TF_DevolucaoMercadoriaAssistente::selecaoPedidosAbatimento() const
{
    // The search receives finished SQL text, so both keys are written into it as digits: client
    // 120 and returned order 45873 become CODIGO_CLIENTE = 120 and D.SEQUENCIAL_PEDIDO = 45873.
    // The representative is not passed in but looked up from the returned order.
    return QStringLiteral(
               "SELECT /*PRG #5123*/ P.SEQUENCIAL_PEDIDO \"Pedido\", P.CODIGO_EMPRESA \"Empresa\", P.SEQUENCIAL_ROMANEIO \"Romaneio\",\n"
               "       P.DATA_EMISSAO \"Emissão\"\n"
               "  FROM NOVRA_VEN.PEDIDO P\n"
               " WHERE P.CODIGO_CLIENTE = %1\n"
               "   AND P.CODIGO_REPRESENTANTE = (SELECT D.CODIGO_REPRESENTANTE FROM NOVRA_VEN.PEDIDO D WHERE D.SEQUENCIAL_PEDIDO = %2)\n"
               "   AND EXISTS (SELECT 1 FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
               "                 JOIN NOVRA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER\n"
               "                WHERE RT.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND T.DATA_BAIXA IS NULL)")
        .arg(numero(F_DevolucaoMercadoria->cliente), numero(F_DevolucaoMercadoria->pedido_devolvido));
}

void TF_DevolucaoMercadoriaAssistente::PesquisaPedidoAbatimento()
{
    SetActiveControl(CurrencyEdit2);
    const QVariant r = F_PesquisaGlobal2->Open(selecaoPedidosAbatimento(), 1, 1, 1, pgWordSearch);
    if (r.isNull())
        return;
    CurrencyEdit2->SetValue(r.toDouble());
    // The value set in code has not been checked yet, so the same validation as on leaving the
    // field is run directly.
    CurrencyEdit2Exit();
}

void TF_DevolucaoMercadoriaAssistente::CurrencyEdit2Exit()
{
    const double valor = CurrencyEdit2->Value();
    if (valor <= 0)
        return;
    // The representative comes from the returned order, which ties the abatement to an order of
    // the same client and the same representative.
    const QVariant representante = BuscaValor(QStringLiteral("NOVRA_VEN.PEDIDO"), QStringLiteral("CODIGO_REPRESENTANTE"),
                                              QStringLiteral("SEQUENCIAL_PEDIDO"), QString(), F_DevolucaoMercadoria->pedido_devolvido);
    Q_ValidaPedido->Close();
    Q_ValidaPedido->ParamByName(QStringLiteral("codigo_cliente"))->SetAsFloat(F_DevolucaoMercadoria->cliente);
    Q_ValidaPedido->ParamByName(QStringLiteral("codigo_representante"))->SetAsFloat(representante.toDouble());
    Q_ValidaPedido->ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(valor);
    Q_ValidaPedido->Open();
    if (Q_ValidaPedido->IsEmpty()) {
        Avancar[10]->setEnabled(false);
        return;
    }
    // Stored only after the check has passed, so the field holds an order number that met all the
    // conditions when it was chosen.
    sequencial_pedido_abatimento = valor;
    Avancar[10]->setEnabled(true);
}

// Success and failure are exact opposites. After a successful update forward opens while back and
// the update button lock, so the same update cannot be run a second time from here; after a
// failure it can be repeated.
void TF_DevolucaoMercadoriaAssistente::AposAtualizaPedido(bool ok)
{
    atualiza_item = ok;
    Avancar[0]->setEnabled(ok);
    Voltar[0]->setEnabled(!ok);
    B_GerarPedido->setEnabled(!ok);
}

// Serves the instruction buttons of pages 1, 5 and 9 without knowing which was pressed, so it
// opens forward on all three. Back is locked on pages 1 and 9, while page 5 keeps the state it was
// entered with.
void TF_DevolucaoMercadoriaAssistente::AposInstrucao()
{
    Avancar[1]->setEnabled(true);
    Avancar[5]->setEnabled(true);
    Avancar[9]->setEnabled(true);
    Voltar[1]->setEnabled(false);
    Voltar[9]->setEnabled(false);
}

void TF_DevolucaoMercadoriaAssistente::AposInstrucaoIntegral()
{
    Avancar[2]->setEnabled(true);
    Voltar[2]->setEnabled(false);
}

void TF_DevolucaoMercadoriaAssistente::AposBaixaTitulo()
{
    Avancar[3]->setEnabled(true);
    Voltar[3]->setEnabled(false);
}

void TF_DevolucaoMercadoriaAssistente::AposGerarPedido()
{
    Avancar[4]->setEnabled(true);
    Voltar[4]->setEnabled(false);
}

void TF_DevolucaoMercadoriaAssistente::AposTituloReceber() { Avancar[7]->setEnabled(true); }

// A title of 0 means that none was created, for example when the step ended without a result; the
// way back then stays open.
void TF_DevolucaoMercadoriaAssistente::AposTituloPagar(int pagina, double titulo)
{
    const bool feito = titulo != 0;
    switch (pagina) {
    case 0:
        // AvancarClick compares this caption with kConcluir: with a title the next click
        // concludes, without one it runs the payable title again. Once the title exists, back,
        // cancel and the update button of page 0 are locked.
        Avancar[0]->SetCaption(feito ? kConcluir : QStringLiteral("&Avançar"));
        for (QWidget *w : std::initializer_list<QWidget *>{Voltar[0], Cancelar[0], B_GerarPedido})
            w->setEnabled(!feito);
        break;
    case 9:
        Avancar[9]->setEnabled(true);
        Voltar[9]->setEnabled(!feito);
        break;
    case 11:
        Avancar[11]->SetCaption(feito ? kConcluir : QStringLiteral("&Avançar"));
        // Unlike on page 0, cancelling stays possible here after the title was created, and it
        // undoes the title's database work together with the rest of the unit.
        Cancelar[11]->setEnabled(true);
        Voltar[11]->setEnabled(!feito);
        break;
    default:
        break;
    }
}
