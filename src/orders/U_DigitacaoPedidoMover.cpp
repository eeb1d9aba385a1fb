/*
 * Moves the order selected in the order list to another company, after showing its data and asking
 * for confirmation. The constructor builds the form with empty labels, and each showing fills them
 * from the list's current row and loads the possible destinations. Confirming reads that same row
 * again, so the list must stay on the order while the dialog is open. The move itself is done by a
 * database procedure, called in a block that also commits.
 */
#include "orders/U_DigitacaoPedidoMover.h"

#include "module/U_NOVRA.h"
#include "orders/U_DigitacaoPedido.h"
#include "vcl/Dialogs.h"

#include <QFormLayout>
#include <QVBoxLayout>

TF_DigitacaoPedidoMover *F_DigitacaoPedidoMover = nullptr;

// The list is the owner when that is a TF_DigitacaoPedido, otherwise the global one. One of them
// must exist before the dialog is shown, because the methods use m_lista without testing it.
TF_DigitacaoPedidoMover::TF_DigitacaoPedidoMover(QWidget *owner)
    : TF_Single_Form5(owner), m_lista(qobject_cast<TF_DigitacaoPedido *>(owner) ? qobject_cast<TF_DigitacaoPedido *>(owner) : F_DigitacaoPedido)
{
    setObjectName(QStringLiteral("F_DigitacaoPedidoMover"));
    SetCaption(QStringLiteral("Mover Pedido"));
    B_Confirmar = ToolBar1->AddButton(QStringLiteral("B_Confirmar"), QStringLiteral("&Confirmar"), QStringLiteral("Confirmar"));
    B_Confirmar->OnClick = [this](QObject *) { B_ConfirmarClick(); };
    // The order's own company is left out of the destinations. Sorting by the second column means
    // sorting by the text shown, which begins with the padded code: company 3 appears as "(03)
    // ..." and comes before "(12) ...".
    Q_Empresa = NovaQuery(this, QStringLiteral("Q_Empresa"),
                          QStringLiteral("SELECT /*PRG# 0263*/ EP.CODIGO_EMPRESA, '(' || LPAD(EP.CODIGO_EMPRESA, 2, '0') || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL\n"
                                         "  FROM NOVRA.EMPRESAS_PERMITIDAS EP\n"
                                         "  JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = EP.CODIGO_EMPRESA\n"
                                         " WHERE EP.CODIGO_EMPRESA <> :CODIGO_EMPRESA\n"
                                         " ORDER BY 2"));
    DS_Empresa = new TDataSource(this);
    DS_Empresa->SetDataSet(Q_Empresa);
    auto *corpo = new QVBoxLayout(Panel_Client);
    auto *origem = new TGroupBox(Panel_Client, QStringLiteral("Pedido Origem"));
    auto *f = new QFormLayout(origem);
    // The labels start empty; CarregaDadosPedido gives them their text.
    auto valor = [origem](const char *nome) {
        auto *l = new TLabel(origem);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    txtEmpresa = valor("txtEmpresa");
    txtPedido = valor("txtPedido");
    txtAgente = valor("txtAgente");
    txtCliente = valor("txtCliente");
    txtCategoria = valor("txtCategoria");
    txtTotalPedido = valor("txtTotalPedido");
    f->addRow(QStringLiteral("Empresa"), txtEmpresa);
    f->addRow(QStringLiteral("Pedido"), txtPedido);
    f->addRow(QStringLiteral("Agente"), txtAgente);
    f->addRow(QStringLiteral("Cliente"), txtCliente);
    f->addRow(QStringLiteral("Categoria"), txtCategoria);
    f->addRow(QStringLiteral("Total Pedido"), txtTotalPedido);
    corpo->addWidget(origem);
    auto *destino = new QFormLayout;
    ComboEmpresa = new TDBLookupComboBox(Panel_Client);
    ComboEmpresa->setObjectName(QStringLiteral("ComboEmpresa"));
    ComboEmpresa->ListSource = DS_Empresa;
    // KeyValue returns this field, the company code, while the user sees the name in ListField.
    ComboEmpresa->KeyField = QStringLiteral("CODIGO_EMPRESA");
    ComboEmpresa->ListField = QStringLiteral("RAZAO_SOCIAL");
    destino->addRow(QStringLiteral("Empresa Destino"), ComboEmpresa);
    corpo->addLayout(destino);
    resize(480, 300);
}

void TF_DigitacaoPedidoMover::FormShow()
{
    TF_Single_Form5::FormShow();
    ToolBar1->Reorder({B_Confirmar, B_Sair});
    CarregaDadosPedido();
}

// Runs at each showing, so the labels and destinations match the row the list is on at that
// moment.
void TF_DigitacaoPedidoMover::CarregaDadosPedido()
{
    TQuery *p = m_lista->MainTable;
    auto t = [p](const char *n) { return p->FieldByName(QString::fromLatin1(n))->AsString(); };
    // The company name comes from the list's own query. If that is closed, the name is empty and
    // the label shows just the code and the dash.
    const QString nomeEmpresa = m_lista->Q_Empresa->Active() ? m_lista->Q_Empresa->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString() : QString();
    txtEmpresa->SetCaption(t("CODIGO_EMPRESA") + QStringLiteral(" - ") + nomeEmpresa);
    txtPedido->SetCaption(t("NUMERO_PEDIDO"));
    txtAgente->SetCaption(t("CODIGO_ENTIDADE_REPRESENTANTE") + QStringLiteral(" - ") + t("NOME_FANTASIA_REPRESENTANTE"));
    txtCliente->SetCaption(t("CODIGO_ENTIDADE_CLIENTE") + QStringLiteral(" - ") + t("NOME_FANTASIA_CLIENTE"));
    txtCategoria->SetCaption(t("SEQUENCIAL_CATEGORIA_PEDIDO") + QStringLiteral(" - ") + t("DESCRICAO_CATEGORIA"));
    // DisplayText takes the total as the field formats it for display, unlike the plain values
    // above.
    txtTotalPedido->SetCaption(p->FieldByName(QStringLiteral("VALOR_TOTAL_GRID"))->DisplayText());
    // The query is closed so that it runs again with this order's company, and the combo is
    // reloaded only after it has been reopened.
    Q_Empresa->Close();
    Q_Empresa->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(p->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    Q_Empresa->Open();
    ComboEmpresa->reloadList();
    // The first company in the list is preselected. With no other company permitted there is
    // nothing to select.
    if (!Q_Empresa->IsEmpty())
        ComboEmpresa->SetKeyValue(Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
}

void TF_DigitacaoPedidoMover::B_ConfirmarClick()
{
    TQuery *p = m_lista->MainTable;
    const QVariant destino = ComboEmpresa->KeyValue();
    // Without a destination the click does nothing, not even ask.
    if (destino.isNull())
        return;
    const QString pergunta = QStringLiteral("O Pedido ") + p->FieldByName(QStringLiteral("NUMERO_PEDIDO"))->AsString() +
                             QStringLiteral(" será cancelado na Empresa ") + p->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsString() +
                             QStringLiteral(" e será movido para a Empresa ") + TextoDoValor(destino) + QStringLiteral(". Confirma a operação?");
    // Any answer other than Yes leaves the order as it is and the dialog open.
    if (MessageBox(pergunta, QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // COMMIT stands in the same block after the procedure, so an error raised by the procedure
    // skips it.
    auto q = NovaConsulta(QStringLiteral(" BEGIN /*PRG# 0263*/ NOVRA_VEN.PKG_PEDIDO.MOVER_PEDIDO_EMPRESA(:SEQUENCIAL_PEDIDO_ORIGEM, :CODIGO_EMPRESA_DESTINO); COMMIT; END;"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO_ORIGEM"))->SetAsFloat(p->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat());
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA_DESTINO"))->SetAsFloat(destino.toDouble());
    q->ExecSQL();
    // Reached only when the statement returns normally; an exception from it would leave the
    // dialog open.
    Close();
}
