// Defaults of the order header: the freight modality of the "&Fretes" tab with its rule for
// charging the freight to the client, the connected user's sales team, and the credit-limit
// request for the client.
#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_SolicitacaoLimiteCredito.h"
#include "vcl/Dialogs.h"

#include <QBoxLayout>
#include <memory>

// Builds the freight-modality query and combo at run time and wires the combo, the charge box and
// the credit button to their handlers; it has to run before carregaModalidadeFretePadrao, which
// uses the query and combo unchecked. That loader lists the modalities for the order's company and
// client and, on an insert, writes the first row into the header. Control then passes to
// dblkModalidadeFreteCloseUp, which decides whether the charge box may be used, and to
// cxDBCheckBox1PropertiesChange, which brings box and freight value in line with
// COBRAR_FRETE_VENDA. The team lookup and the credit request stand apart from this chain.
void TF_DigitacaoPedidoDetalhe::criaPadroes()
{
    // The client's own modality first (also before a company default of a lower code), else the
    // company's default; 3 and 4 exist from NF-e 4 on.
    Q_ModalidadePadrao = new TQuery(this);
    Q_ModalidadePadrao->SetName(QStringLiteral("Q_ModalidadePadrao"));
    Q_ModalidadePadrao->SetDatabaseName(QStringLiteral("Data_Base"));
    // The first branch gives the client's modality with the client's charging flag; the second
    // gives the others with flag 0, and its NOT EXISTS keeps the client's modality from appearing
    // twice. With client modality 2 and company default 0 the rows come as 2 (PADRAO 1, ORIGEM 0),
    // 0 (1, 1), then the rest by code. With neither set, the lowest listed code comes first.
    Q_ModalidadePadrao->SQL.SetText(QStringLiteral(
        "SELECT /*PRG#270*/ X.CODIGO_MODALIDADE_FRETE, SUBSTR(X.CODIGO_MODALIDADE_FRETE || ' - ' || X.DESCRICAO, 1, 120) DESCRICAO,\n"
        "       X.PADRAO, X.COBRAR_FRETE_VENDA\n"
        "  FROM (SELECT M.CODIGO_MODALIDADE_FRETE, M.DESCRICAO, 1 PADRAO, C.COBRAR_FRETE_VENDA, 0 ORIGEM\n"
        "          FROM NOVRA_FIS.MODALIDADE_FRETE_NFE M JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_MODALIDADE_FRETE = M.CODIGO_MODALIDADE_FRETE\n"
        "         WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
        "        UNION ALL\n"
        "        SELECT M.CODIGO_MODALIDADE_FRETE, M.DESCRICAO,\n"
        "               CASE WHEN M.CODIGO_MODALIDADE_FRETE = (SELECT P.FRETE_PADRAO FROM NOVRA_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA)\n"
        "                    THEN 1 ELSE 0 END PADRAO, 0 COBRAR_FRETE_VENDA, 1 ORIGEM\n"
        "          FROM NOVRA_FIS.MODALIDADE_FRETE_NFE M\n"
        "         WHERE NOT EXISTS (SELECT 1 FROM NOVRA_FIN.CLIENTE C\n"
        "                            WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE AND C.CODIGO_MODALIDADE_FRETE = M.CODIGO_MODALIDADE_FRETE)) X\n"
        " WHERE X.CODIGO_MODALIDADE_FRETE NOT IN (3, 4)\n"
        "    OR (SELECT SUBSTR(P.VERSAO_XML_NFE, 1, 1) FROM NOVRA_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA) >= '4'\n"
        " ORDER BY X.PADRAO DESC, X.ORIGEM, X.CODIGO_MODALIDADE_FRETE"));
    DS_ModalidadePadrao = new TDataSource(this);
    DS_ModalidadePadrao->SetDataSet(Q_ModalidadePadrao);
    dblkModalidadeFrete = new TDBLookupComboBox(TabFretes);
    dblkModalidadeFrete->setObjectName(QStringLiteral("dblkModalidadeFrete"));
    dblkModalidadeFrete->ListSource = DS_ModalidadePadrao;
    dblkModalidadeFrete->KeyField = QStringLiteral("CODIGO_MODALIDADE_FRETE");
    dblkModalidadeFrete->ListField = QStringLiteral("DESCRICAO");
    // Both widgets go in at position 0, so the label, added second, ends up in front of the combo.
    if (auto *fretes = qobject_cast<QBoxLayout *>(TabFretes->layout())) {
        fretes->insertWidget(0, dblkModalidadeFrete, 1);
        fretes->insertWidget(0, new TLabel(TabFretes, QStringLiteral("Modalidade Frete")));
    }
    dblkModalidadeFrete->OnCloseUp = [this](QObject *s, int) { dblkModalidadeFreteCloseUp(s); };
    // The field is written before the handler runs because the handler sets the box back from the
    // field. Outside insert and edit nothing is written, so a click there returns to the stored
    // value.
    cbCobrarFreteCliente->OnClick = [this](QObject *s) {
        if (MainTable && (inserindo() || editando()))
            campo("COBRAR_FRETE_VENDA")->SetAsInteger(cbCobrarFreteCliente->isChecked() ? 1 : 0);
        cxDBCheckBox1PropertiesChange(s);
    };
    btnSolicitaCredito->OnClick = [this](QObject *s) { B_SolicitaCreditoClick(s); };
}

void TF_DigitacaoPedidoDetalhe::carregaModalidadeFretePadrao()
{
    if (!MainTable)
        return;
    Q_ModalidadePadrao->Close();
    Q_ModalidadePadrao->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(campo("CODIGO_EMPRESA")->Value());
    Q_ModalidadePadrao->ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(campo("CODIGO_CLIENTE")->Value());
    Q_ModalidadePadrao->Open();
    dblkModalidadeFrete->reloadList();
    dblkModalidadeFrete->SetKeyValue(campo("CODIGO_MODALIDADE_FRETE")->Value());
    // From here on only an order being inserted gets defaults; an existing one has merely had its
    // stored modality selected in the combo.
    if (Q_ModalidadePadrao->IsEmpty() || !inserindo())
        return;
    Q_ModalidadePadrao->First();
    const QVariant modalidade = Q_ModalidadePadrao->FieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE"))->Value();
    const bool cobrar = Q_ModalidadePadrao->FieldByName(QStringLiteral("COBRAR_FRETE_VENDA"))->AsInteger() == 1;
    campo("CODIGO_MODALIDADE_FRETE")->SetValue(modalidade);
    dblkModalidadeFrete->SetKeyValue(modalidade);
    // The handler reads the modality from the field, so the field must be set first. It also
    // settles whether the box is enabled, which the test below relies on.
    dblkModalidadeFreteCloseUp(dblkModalidadeFrete);
    // A closed order's box is read-only; a locked one of a closed order keeps its value.
    const bool somenteLeitura = campo("FECHADO")->AsInteger() == 1;
    if (!cbCobrarFreteCliente->isEnabled() && somenteLeitura)
        return;
    cbCobrarFreteCliente->setChecked(cobrar);
    campo("COBRAR_FRETE_VENDA")->SetAsInteger(cobrar ? 1 : 0);
    cxDBCheckBox1PropertiesChange(cbCobrarFreteCliente);
}

void TF_DigitacaoPedidoDetalhe::dblkModalidadeFreteCloseUp(QObject *)
{
    if (!MainTable)
        return;
    const bool alteravel = inserindo() || editando();
    const int modalidade = campo("CODIGO_MODALIDADE_FRETE")->AsInteger();
    // Codes 0 and 3 leave the box usable while the order is open. With code 1, for example, the
    // box is cleared and disabled, and a flag of 1 goes back to 0 if the record can be written.
    if (modalidade != 0 && modalidade != 3) {
        // Only the sender's freight can be charged to the client.
        cbCobrarFreteCliente->setChecked(false);
        if (alteravel && campo("COBRAR_FRETE_VENDA")->AsInteger() != 0)
            campo("COBRAR_FRETE_VENDA")->SetAsInteger(0);
        cbCobrarFreteCliente->setEnabled(false);
    } else {
        cbCobrarFreteCliente->setEnabled(campo("FECHADO")->AsInteger() == 0);
    }
    cxDBCheckBox1PropertiesChange(cbCobrarFreteCliente);
}

// The field decides, not the box: the tick is overwritten from COBRAR_FRETE_VENDA, so callers must
// write the field before they call this.
void TF_DigitacaoPedidoDetalhe::cxDBCheckBox1PropertiesChange(QObject *)
{
    if (!MainTable)
        return;
    const bool cobrar = campo("COBRAR_FRETE_VENDA")->AsInteger() == 1;
    cbCobrarFreteCliente->setChecked(cobrar);
    if (!cobrar) {
        edValorFrete->SetReadOnly(true);
        SetColor(edValorFrete, clr::clBtnFace);
        // A freight value typed while the charge was on would otherwise stay in the order. It is
        // zeroed only in insert or edit, so merely showing an order changes nothing.
        if ((inserindo() || editando()) && campo("VALOR_FRETE")->AsFloat() > 0)
            campo("VALOR_FRETE")->SetAsFloat(0);
    } else if (campo("FECHADO")->AsInteger() == 0) {
        edValorFrete->SetReadOnly(false);
        SetColor(edValorFrete, clr::clWhite);
    }
}

QString TF_DigitacaoPedidoDetalhe::buscaEquipeVendaUsuario(double representante)
{
    // USER is the Oracle session's user. The member join repeats a team for each of its members,
    // so without DISTINCT one team with five representatives would count as five rows and give no
    // result. A representative of 0 switches the member filter off.
    auto q = NovaConsulta(QStringLiteral(
        "SELECT /*PRG#270*/ DISTINCT EQ.CODIGO_EQUIPE_VENDA\n"
        "  FROM NOVRA_VEN.EQUIPE_VENDA EQ\n"
        "  JOIN NOVRA_VEN.EQUIPE_VENDA_MEMBRO M ON M.ID_EQUIPE_VENDA = EQ.ID_EQUIPE_VENDA\n"
        "  JOIN NOVRA_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = EQ.ID_EQUIPE_VENDA\n"
        " WHERE U.USERNAME = USER AND (:CODIGO_REPRESENTANTE = 0 OR M.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)"));
    q->ParamByName(QStringLiteral("CODIGO_REPRESENTANTE"))->SetAsFloat(representante);
    q->Open();
    // Several teams leave the choice to the user.
    return q->RecordCount() == 1 ? q->Fields(0)->AsString() : QString();
}

void TF_DigitacaoPedidoDetalhe::B_SolicitaCreditoClick(QObject *)
{
    if (!MainTable || campo("CODIGO_ENTIDADE_CLIENTE")->IsNull()) {
        MessageBox(QStringLiteral("É Necessário Selecionar um Cliente Para Solicitar Crédito"), QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
        focoCliente();
        return;
    }
    // The list lives for this request only; it creates (and frees) the request's detail.
    std::unique_ptr<TF_Solicita_Alteracao_Limite_Credito> lista(CreateForm<TF_Solicita_Alteracao_Limite_Credito>(nullptr));
    F_Solicita_Alteracao_Limite_Credito = lista.get();
    F_Solicita_Alteracao_Limite_Credito_Detalhe->DadosCliente(campo("CODIGO_CLIENTE")->AsFloat(), QStringLiteral("PD"));
    // The credit data is loaded again so that a later limit check does not go on with figures from
    // before the request.
    CarregaCreditoCliente();
}
