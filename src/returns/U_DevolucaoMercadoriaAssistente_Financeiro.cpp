// The wizard's finance and stock steps: the collection instructions, the settlement of the
// client's titles, the receivable and payable titles of the returned value and the move of the
// shipped boxes to the re-billing order. Each opens another screen in its return mode, which works
// inside the wizard's unit of work and commits nothing.
#include "U_DevolucaoMercadoria.h"
#include "finance/U_Titulo_Pagar.h"
#include "finance/U_Titulo_Pagar_Detalhe.h"
#include "finance/banks/U_Instrucao_Titulo.h"
#include "finance/receipts/U_Recebimento_Titulo.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "module/U_NOVRA.h"
#include "returns/U_DevolucaoExportacaoProdutosManual.h"
#include "returns/U_DevolucaoMercadoriaAssistente.h"
#include "returns/U_ExportacaoProdutosExpedidos.h"
#include "vcl/Dialogs.h"

namespace {

// The dialog of one step: created with the wizard as owner, kept in its global instance for the
// time of the step and released with it.
template <class F>
class DialogoPasso {
public:
    DialogoPasso(QWidget *owner, F *&global) : m_global(global)
    {
        // The wizard becomes the Qt parent, yet the step does not wait for it to free the dialog:
        // the destructor below deletes it as soon as the step's scope ends, including when the
        // step raises.
        m_f = CreateForm<F>(owner);
        m_global = m_f;
    }
    ~DialogoPasso()
    {
        // m_global is a reference to the real global pointer. It is cleared only while it still
        // points to this dialog, so an instance put there later by other code keeps its place.
        if (m_global == m_f)
            m_global = nullptr;
        delete m_f;
    }
    // Two copies would delete the same dialog twice.
    DialogoPasso(const DialogoPasso &) = delete;
    DialogoPasso &operator=(const DialogoPasso &) = delete;
    F *operator->() const { return m_f; }
    F *get() const { return m_f; }

private:
    F *m_f;
    F *&m_global;
};

// Fixed notation with no decimals. The default format keeps six significant digits, so 12345678
// would come out as 1.23457e+07 in a field or a message.
QString numero(double v) { return QString::number(v, 'f', 0); }

}  // namespace

// Runs the query afresh for the returned order on each call and takes the value before closing it.
// semLinha stands in only for a missing row; a row whose column is null gives that null back.
QVariant TF_DevolucaoMercadoriaAssistente::PedidoAgrupado(const QString &coluna, const QVariant &semLinha)
{
    Q_PedidoAgrupado->Close();
    Q_PedidoAgrupado->ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(F_DevolucaoMercadoria->pedido_devolvido);
    Q_PedidoAgrupado->Open();
    const QVariant v = Q_PedidoAgrupado->IsEmpty() ? semLinha : Q_PedidoAgrupado->FieldByName(coluna)->Value();
    Q_PedidoAgrupado->Close();
    return v;
}

// Kind "O" is tested first, so the abatement order wins even when the returned order is grouped. A
// grouped order without a grouping row falls back to the returned order itself.
double TF_DevolucaoMercadoriaAssistente::PedidoDosTitulos()
{
    TF_DevolucaoMercadoria *tela = F_DevolucaoMercadoria;
    if (tipo_devolucao == QLatin1String("O"))
        return sequencial_pedido_abatimento;
    if (tela->pedido_agrupado != 1)
        return tela->pedido_devolvido;
    return PedidoAgrupado(QStringLiteral("SEQUENCIAL_PEDIDO"), tela->pedido_devolvido).toDouble();
}

// integralDoPasso tells which step is asking, while Integral() tells the extent of the return, and
// the two can differ. With kind 0, CheckBox1 checked and an integral return, the integral step
// gets CODIGO_INSTRUCAO_INTEGRAL but the ordinary step gets CLASSIFICACAO_SEM_ENVIO.
QString TF_DevolucaoMercadoriaAssistente::ColunaInstrucaoPadrao(bool integralDoPasso) const
{
    const int tipo = Tipo();
    const bool quebra = F_DevolucaoMercadoria->CheckBox1->Checked();
    const bool integral = Integral();
    if (integralDoPasso) {
        if (tipo == 0 || tipo == 1)
            return integral ? QStringLiteral("CODIGO_INSTRUCAO_INTEGRAL") : QStringLiteral("CODIGO_INSTRUCAO_PARCIAL");
        return QString();
    }
    // Must stay ahead of the next test, which also accepts kind 0 and would otherwise hide the
    // CheckBox1 case.
    if ((tipo == 0 && quebra) || tipo == 6)
        return QStringLiteral("CLASSIFICACAO_SEM_ENVIO");
    if (tipo == 0 || tipo == 1)
        return integral ? QStringLiteral("CODIGO_INSTRUCAO_INTEGRAL") : QStringLiteral("CODIGO_INSTRUCAO_PARCIAL");
    if (tipo == 3 || tipo == 4)
        return QStringLiteral("CODIGO_BONIFICACAO");
    if (tipo == 8)
        return QStringLiteral("DEVOLUCAO_OUTRA_VENDA_S_ENVIO");
    return QString();
}

void TF_DevolucaoMercadoriaAssistente::InstrucaoClick(bool integral)
{
    TF_DevolucaoMercadoria *tela = F_DevolucaoMercadoria;
    // Nothing in this method turns the button back on, so it is still disabled when the dialog
    // closes.
    if (!integral)
        B_TituloPagar9->setEnabled(false);
    DialogoPasso<TF_Instrucao_Titulo> d(this, F_Instrucao_Titulo);
    d->devolucao = true;
    d->Q_Titulo->Close();
    // The list runs the return screen's SQL instead of the dialog's own. The text has to be
    // replaced before the parameter is set, because SEQUENCIAL_PEDIDO belongs to the new
    // statement.
    d->Q_Titulo->SQL.SetText(tela->Q_InstrucaoTitulo->SQL.Text());
    // The integral step lists the titles of the returned order even where PedidoDosTitulos would
    // choose the abatement or grouping order.
    d->Q_Titulo->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(integral ? tela->pedido_devolvido : PedidoDosTitulos());
    d->Q_Titulo->Open();
    QList<QWidget *> travados{d->ComboBox1, d->ComboBox2, d->B_Pesquisa};
    if (!integral)
        travados << d->CheckBox1 << d->DBLookupComboBox1 << d->b_seleciona;
    for (QWidget *w : travados)
        w->setEnabled(false);
    const QString coluna = ColunaInstrucaoPadrao(integral);
    TQuery *parametros = tela->Q_Parametros;
    if (!coluna.isEmpty() && parametros->Active() && !parametros->IsEmpty()) {
        const QVariant codigo = parametros->FieldByName(coluna)->Value();
        // A null code would convert to 0 and be shown as instruction "0", so the dialog's fields
        // are left untouched instead.
        if (!codigo.isNull()) {
            d->Edit_Instrucao->SetText(numero(codigo.toDouble()));
            d->Lb_Instrucao->SetCaption(BuscaValor(QStringLiteral("NOVRA_FIN.INSTRUCAO_COBRANCA"), QStringLiteral("DESCRICAO"),
                                                   QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"), QString(), codigo)
                                            .toString());
        }
    }
    d->ShowModal();
}

void TF_DevolucaoMercadoriaAssistente::B_BaixaTituloClick()
{
    TF_DevolucaoMercadoria *tela = F_DevolucaoMercadoria;
    DialogoPasso<TF_Recebimento_Titulo> d(this, F_Recebimento_Titulo);
    const int tipo = Tipo();
    d->devolucao = true;
    // Extent counts only for kinds 0 and 1: kind 3 with Integral() true still passes false.
    d->devolucao_integral = (tipo == 0 || tipo == 1) && Integral();
    d->Q_Local->Close();
    // Both combos list the same companies, since Q_Local borrows the SQL of Q_Empresa. Each list
    // is reloaded after its query opens and before its key is set.
    d->Q_Local->SQL.SetText(d->Q_Empresa->SQL.Text());
    d->Q_Local->Open();
    d->DBLookupComboBox_Local->reloadList();
    d->Q_Empresa->Open();
    d->DBLookupComboBox_Empresa->reloadList();
    d->DBLookupComboBox_Local->SetKeyValue(0);
    d->DBLookupComboBox_Empresa->SetKeyValue(0);
    d->DataBase->SetDate(QDate::currentDate());
    d->ComboBox_Criterio->SetItemIndex(2);
    d->ComboBox_CriterioChange();
    d->Edit2->SetText(numero(tela->cliente));
    d->Label2->SetCaption(
        BuscaValor(QStringLiteral("NOVRA_FIN.CLIENTE"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_CLIENTE"), QString(), tela->cliente)
            .toString());
    for (QWidget *w : std::initializer_list<QWidget *>{d->DBLookupComboBox_Local, d->DBLookupComboBox_Empresa, d->DataBase, d->ComboBox_Criterio,
                                                       d->Edit2, d->Edit_Mes, d->b_cliente})
        w->setEnabled(false);
    // Declared after d, so it is destroyed first and resets the flag while the dialog still
    // exists, even if ShowModal raises.
    struct Fim {
        TF_Recebimento_Titulo *d;
        ~Fim() { d->devolucao = false; }
    } fim{d.get()};
    d->ShowModal();
}

void TF_DevolucaoMercadoriaAssistente::B_TituloReceberClick()
{
    DialogoPasso<TF_Titulo_Receber_Novo> l(this, F_Titulo_Receber_Novo);
    l->Q_Empresa->Close();
    l->Q_Empresa->Open();
    l->AbreUmTitulo(l->Q_Empresa->IsEmpty() ? QVariant(0) : l->Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value(), 0);
    // Set before the click, so code run by B_Novo already finds it true. The dialog is not shown
    // from here and is freed once the click returns.
    titulo_devolucao = true;
    l->B_Novo->Click();
}

double TF_DevolucaoMercadoriaAssistente::TituloPagarPasso()
{
    TF_DevolucaoMercadoria *tela = F_DevolucaoMercadoria;
    DialogoPasso<TF_Titulo_Pagar> l(this, F_Titulo_Pagar);
    TQuery *titulos = l->Q_TituloPagar;
    l->Q_Empresa->Close();
    l->Q_Empresa->Open();
    titulos->Close();
    titulos->ParamByName(QStringLiteral("EMPRESA"))
        ->SetValue(l->Q_Empresa->IsEmpty() ? QVariant(0) : l->Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    titulos->ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(0);
    titulos->Open();
    l->utiliza_devolucao = 1;
    l->v_EmpresaDevolucao = tela->DBLookupComboBox1->KeyValue().toDouble();
    l->v_ClienteDevolucao = tela->fornecedor_cliente;
    l->v_ValorDevolucao = tela->valor_devolucao;
    // This detail form is neither created nor freed here; it must exist by this point.
    F_Titulo_Pagar_Detalhe->AtivaOuDesativa = true;
    F_Titulo_Pagar_Detalhe->b_parcela->setEnabled(false);
    titulos->Insert();
    // The key is read straight after Insert, before the clerk can move the list to another row. It
    // identifies the title in the checks that follow.
    const double novo = titulos->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsFloat();
    F_Titulo_Pagar_Detalhe->ShowModal();
    // A title left unsaved goes. The title made is the new row, once stored: the list's current
    // row alone could be another title of the company.
    if (titulos->State() == TDataSetState::dsInsert || titulos->State() == TDataSetState::dsEdit)
        titulos->Cancel();
    // Cancel drops only the row still being edited; this also drops changes posted to the cache
    // but not yet applied.
    if (titulos->UpdatesPending())
        titulos->CancelUpdates();
    auto gravado = NovaConsulta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :titulo"));
    gravado->ParamByName(QStringLiteral("titulo"))->SetAsFloat(novo);
    gravado->Open();
    // If novo is 812 and the count is 1, the result is 812; with a count of 0 the result is 0 and
    // no link row is written.
    const double titulo = novo != 0 && gravado->Fields(0)->AsInteger() > 0 ? novo : 0;
    if (titulo != 0) {
        auto q = NovaConsulta(QStringLiteral(
            "INSERT /*PRG #5123*/ INTO novra_ven.devolucao_pedido_pagar (id_devolucao_pedido_pagar, id_devolucao_pedido, sequencial_titulo_pagar)\n"
            "VALUES (novra_ven.sq_devolucao_pedido_pagar.NEXTVAL, :id_devolucao_pedido, :sequencial_titulo_pagar)"));
        q->ParamByName(QStringLiteral("id_devolucao_pedido"))->SetAsFloat(tela->id_devolucao_pedido);
        q->ParamByName(QStringLiteral("sequencial_titulo_pagar"))->SetAsFloat(titulo);
        q->ExecSQL();
    }
    return titulo;
}

void TF_DevolucaoMercadoriaAssistente::B_ExportacaoClick()
{
    TF_DevolucaoMercadoria *tela = F_DevolucaoMercadoria;
    // Only an integral return of kind 1 moves everything without the clerk choosing; the others
    // open the dialog with both orders filled in.
    const bool todas = Tipo() == 1 && Integral();
    if (todas
        && MessageBox(QStringLiteral("Deseja exportar todas as caixas do pedido origem (") + numero(tela->pedido_devolvido)
                          + QStringLiteral(") para o pedido destino (") + numero(pedido) + QStringLiteral(") gerado?"),
                      QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION)
               != IDYES)
        return;
    DialogoPasso<TF_ExportacaoProdutosExpedidos> f(this, F_ExportacaoProdutosExpedidos);
    f->executandoDevolucao = true;
    f->pedidoDevolvido = tela->pedido_devolvido;
    f->nedtPedOrigem->SetValue(tela->pedido_devolvido);
    f->nedtPedDestino->SetValue(pedido);
    if (!todas) {
        f->ShowModal();
        return;
    }
    // The exit handlers are called by hand because setting a value from code moves no focus.
    // Origin and destination are handled before the products, and the transfer button comes last,
    // once both sides are set.
    f->nedtPedOrigemExit();
    f->nedtPedDestinoExit();
    f->Show();
    f->hide();
    // Every product on both sides, as leaving the two product fields with 0.
    f->Edt_ItemOrigem->SetValue(0);
    f->Edt_ItemOrigemExit();
    f->Edt_ItemDestino->SetValue(0);
    f->Edt_ItemDestinoExit();
    f->btnOrigemDestinoTodosClick();
}

void TF_DevolucaoMercadoriaAssistente::B_ExportacaoManualClick()
{
    DialogoPasso<TF_DevolucaoExportacaoProdutosManual> d(this, F_DevolucaoExportacaoProdutosManual);
    d->ShowModal();
}
