#include "edoc/U_eDocCancelamento.h"

#include "db/DataSource.h"
#include "db/DatabaseError.h"
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_SQL.h"
#include "vcl/Dialogs.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TF_eDocCancelamento *F_eDocCancelamento = nullptr;

namespace {

void aviso(const QString &texto, const QString &titulo)
{
    MessageBox(texto, titulo, MB_OK | MB_ICONWARNING);
    throw EAbort();
}

int numero(const QString &texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

}  // namespace

TF_eDocCancelamento::TF_eDocCancelamento(QWidget *owner, TF_eDoc *workspace) : TF_Single_Form5(owner), m_workspace(workspace)
{
    setObjectName(QStringLiteral("F_eDocCancelamento"));
    SetCaption(QStringLiteral("Cancelamento"));
    SpeedButton3 = ToolBar1->AddButton(QStringLiteral("SpeedButton3"), QStringLiteral("&OK"), QStringLiteral("Confirma os dados"));
    SpeedButton3->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // "&OK" before "&Sair", as the toolbar shows them.
    QList<QWidget *> ordem = ToolBar1->Controls();
    ordem.removeAll(SpeedButton3);
    ordem.prepend(SpeedButton3);
    ToolBar1->Reorder(ordem);
    B_Sair->setToolTip(QStringLiteral("Fecha a tela"));
    SpeedButton3->OnClick = [this](QObject *s) { SpeedButton3Click(s); };

    auto *l = new QVBoxLayout(Panel_Client);
    l->addWidget(new TLabel(Panel_Client, QStringLiteral("Justificativa:")));
    MemoJustificativaCancelamento = new TMemo(Panel_Client);
    MemoJustificativaCancelamento->setObjectName(QStringLiteral("MemoJustificativaCancelamento"));
    l->addWidget(MemoJustificativaCancelamento, 1);

    pnlMotivoCancelamento = new TPanel(Panel_Client);
    pnlMotivoCancelamento->setObjectName(QStringLiteral("pnlMotivoCancelamento"));
    {
        auto *h = new QHBoxLayout(pnlMotivoCancelamento);
        h->addWidget(new TLabel(pnlMotivoCancelamento, QStringLiteral("Motivo:")));
        rdbDesistenciaVenda = new TRadioButton(pnlMotivoCancelamento, QStringLiteral("Desistência da Venda"));
        rdbDesistenciaVenda->setObjectName(QStringLiteral("rdbDesistenciaVenda"));
        rdbNovoFaturamento = new TRadioButton(pnlMotivoCancelamento, QStringLiteral("Novo Faturamento"));
        rdbNovoFaturamento->setObjectName(QStringLiteral("rdbNovoFaturamento"));
        rdbDesistenciaVenda->setChecked(true);
        h->addWidget(rdbDesistenciaVenda);
        h->addWidget(rdbNovoFaturamento);
        h->addStretch(1);
    }
    l->addWidget(pnlMotivoCancelamento);
    auto linha = [&](TPanel *&painel, TEdit *&edit, const char *nomePainel, const char *nomeEdit, const QString &rotulo) {
        painel = new TPanel(Panel_Client);
        painel->setObjectName(QString::fromLatin1(nomePainel));
        auto *h = new QHBoxLayout(painel);
        h->addWidget(new TLabel(painel, rotulo));
        edit = new TEdit(painel);
        edit->setObjectName(QString::fromLatin1(nomeEdit));
        h->addWidget(edit);
        h->addStretch(1);
        l->addWidget(painel);
    };
    linha(pnlRecepcaoFisica, edtRecepcaoFisica, "pnlRecepcaoFisica", "edtRecepcaoFisica", QStringLiteral("Recepção Física:"));
    linha(pnlPedidoDestino, edtPedidoDestino, "pnlPedidoDestino", "edtPedidoDestino", QStringLiteral("Pedido Destino:"));
    edtRecepcaoFisica->OnExit = [this](QObject *) { ValidarRecepcaoFisica(); };
    edtPedidoDestino->OnExit = [this](QObject *) { edtPedidoDestinoExit(); };

    pnlDocumentosItensLeitor = new TPanel(Panel_Client);
    pnlDocumentosItensLeitor->setObjectName(QStringLiteral("pnlDocumentosItensLeitor"));
    {
        auto *v = new QVBoxLayout(pnlDocumentosItensLeitor);
        v->addWidget(new TLabel(pnlDocumentosItensLeitor, QStringLiteral(" Documentos com Leitor ")));
        dtsDocumentosComLeitor = new TDataSource(this);
        dtsDocumentosComLeitor->SetDataSet(workspace->Q_NFeSelecionada);
        cxGridDocumentos = new TcxGrid(pnlDocumentosItensLeitor);
        cxGridDocumentosView = cxGridDocumentos->AddView();
        cxGridDocumentosView->SetDataSource(dtsDocumentosComLeitor);
        cxGridDocumentosView->AddColumn(QStringLiteral("NUMERO_DOCUMENTO"), QStringLiteral("Documento"), 90);
        cxGridDocumentosView->AddColumn(QStringLiteral("ID_RECEPCAO_PRODUTO"), QStringLiteral("Recepção Física"), 110).Editing = true;
        cxGridDocumentosView->AddColumn(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"), QStringLiteral("Pedido Destino"), 110).Editing = true;
        cxGridDocumentosView->ColumnsChanged();
        cxGridDocumentosView->ViewFilter = [](TDataSet *ds, int row) {
            return ds->rowValue(row, ds->FieldByName(QStringLiteral("QTD_ITENS_LEITOR"))->Index()).toInt() >= 1;
        };
        v->addWidget(cxGridDocumentos);
    }
    l->addWidget(pnlDocumentosItensLeitor);
    for (TRadioButton *r : {rdbDesistenciaVenda, rdbNovoFaturamento})
        r->OnClick = [this](QObject *) { ConfiguraMotivo(); };
    resize(560, 360);
}

void TF_eDocCancelamento::FormCreate()
{
    TF_Single_Form5::FormCreate();
    vConfirma = false;
}

TQuery *TF_eDocCancelamento::selecao() const { return m_workspace->Q_NFeSelecionada; }

QVariant TF_eDocCancelamento::parametroEmpresa(const char *coluna) const
{
    TQuery *q = selecao();
    const QVariant empresa = q->Active() && !q->IsEmpty() ? q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value() : QVariant();
    auto p = edoc_sql::abre(nullptr, QStringLiteral("SELECT /*PRG#16103*/ NVL(%1, 0) VALOR FROM NOVRA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA").arg(QLatin1String(coluna)),
                            {{QStringLiteral("CODIGO_EMPRESA"), empresa}});
    return p->IsEmpty() ? QVariant(0) : p->Fields(0)->Value();
}

void TF_eDocCancelamento::FormShow()
{
    TF_Single_Form5::FormShow();
    oldPedido = newPedido = 0;
    edtRecepcaoFisica->clear();
    edtPedidoDestino->clear();
    VerificaItensLeitor();
    LimpaDocumentosLeitor();
    ConfiguraPaineis();
    ConfiguraMotivo();
    cxGridDocumentosView->RefreshFilter();
    MemoJustificativaCancelamento->setFocus();
}

void TF_eDocCancelamento::VerificaItensLeitor()
{
    vExistePedidoItensLeitor = false;
    TQuery *q = selecao();
    if (!q->Active())
        return;
    for (q->First(); !q->Eof(); q->Next())
        if (q->FieldByName(QStringLiteral("QTD_ITENS_LEITOR"))->AsInteger() > 0)
            vExistePedidoItensLeitor = true;
    q->First();
}

void TF_eDocCancelamento::LimpaDocumentosLeitor()
{
    vQtdNfeSelecComLeitor = 0;
    TQuery *q = selecao();
    if (!q->Active())
        return;
    for (q->First(); !q->Eof(); q->Next()) {
        gravaLinha("ID_RECEPCAO_PRODUTO", QVariant());
        gravaLinha("SEQUENCIAL_PEDIDO_DESTINO", QVariant());
        if (q->FieldByName(QStringLiteral("QTD_ITENS_LEITOR"))->AsInteger() > 0)
            ++vQtdNfeSelecComLeitor;
    }
    q->First();
}

void TF_eDocCancelamento::gravaLinha(const char *campo, const QVariant &valor)
{
    TQuery *q = selecao();
    q->Edit();
    q->FieldByName(QString::fromLatin1(campo))->SetValue(valor);
    q->Post();
}

void TF_eDocCancelamento::ConfiguraPaineis()
{
    if (!selecao()->Active()) {
        for (TPanel *p : {pnlMotivoCancelamento, pnlRecepcaoFisica, pnlPedidoDestino, pnlDocumentosItensLeitor})
            p->hide();
        vVariosDocumentosComLeitor = false;
        return;
    }
    vNotaFaturamento = m_workspace->TabSheetRomaneio->TabVisible();
    vExigeRecepcaoFisicaDesistencia = parametroEmpresa("EXIGE_RECEPCAO_CANCELAMENTO").toInt() == 1;
    vRecepcaoAutomatica = parametroEmpresa("REALIZA_RECEPCAO_AUTO").toInt() == 1;
    const bool umComLeitor = vExistePedidoItensLeitor && vQtdNfeSelecComLeitor == 1;
    const bool exige = vExigeRecepcaoFisicaDesistencia && umComLeitor;
    pnlRecepcaoFisica->setVisible(exige);
    pnlRecepcaoFisica->setEnabled(exige);
    edtRecepcaoFisica->setEnabled(exige);
    pnlPedidoDestino->setVisible(umComLeitor);
    pnlMotivoCancelamento->setVisible(vExistePedidoItensLeitor);
    vVariosDocumentosComLeitor = vExigeRecepcaoFisicaDesistencia && vQtdNfeSelecComLeitor > 1;
    pnlDocumentosItensLeitor->setVisible(vVariosDocumentosComLeitor);
    if (!vNotaFaturamento) {
        for (TPanel *p : {pnlMotivoCancelamento, pnlRecepcaoFisica, pnlPedidoDestino, pnlDocumentosItensLeitor})
            p->hide();
        vVariosDocumentosComLeitor = false;
    }
}

void TF_eDocCancelamento::ConfiguraMotivo()
{
    edtRecepcaoFisica->setEnabled(false);
    edtPedidoDestino->setEnabled(false);
    if (!vNotaFaturamento || !vExistePedidoItensLeitor)
        return;
    const bool desistencia = rdbDesistenciaVenda->isChecked();
    if (vQtdNfeSelecComLeitor == 1) {
        if (desistencia) {
            edtPedidoDestino->clear();
            pnlRecepcaoFisica->show();
            edtRecepcaoFisica->setEnabled(vExigeRecepcaoFisicaDesistencia);
        } else {
            edtRecepcaoFisica->clear();
            edtPedidoDestino->setEnabled(true);
        }
        return;
    }
    const bool varios = vQtdNfeSelecComLeitor > 1;
    const bool mostra = varios && (desistencia ? (vExigeRecepcaoFisicaDesistencia || vRecepcaoAutomatica) : true);
    pnlDocumentosItensLeitor->setVisible(mostra);
    vVariosDocumentosComLeitor = mostra;
    const int recepcao = cxGridDocumentosView->ColumnIndex(QStringLiteral("ID_RECEPCAO_PRODUTO"));
    const int destino = cxGridDocumentosView->ColumnIndex(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"));
    cxGridDocumentosView->setColumnHidden(recepcao, !desistencia);
    cxGridDocumentosView->Columns[size_t(recepcao)].Editing = desistencia && !vRecepcaoAutomatica;
    cxGridDocumentosView->setColumnHidden(destino, desistencia);
}

int TF_eDocCancelamento::valorInformado(TEdit *edit, const char *campo) const
{
    if (!vVariosDocumentosComLeitor && !edit->text().trimmed().isEmpty())
        return numero(edit->text());
    TQuery *q = selecao();
    return q->Active() && !q->IsEmpty() ? q->FieldByName(QString::fromLatin1(campo))->AsInteger() : 0;
}

void TF_eDocCancelamento::ValidarRecepcaoFisica()
{
    const int recepcao = valorInformado(edtRecepcaoFisica, "ID_RECEPCAO_PRODUTO");
    if (recepcao == 0)
        return;
    TQuery *q = selecao();
    auto r = edoc_sql::abre(nullptr,
                            QStringLiteral("SELECT /*PRG#16103*/ COUNT(*) QTDE FROM NOVRA_VEN.RECEPCAO_PRODUTO R\n"
                                           " WHERE R.ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO AND R.TIPO_RECEPCAO = 'N'\n"
                                           "   AND R.DATA_ENCERRAMENTO IS NOT NULL AND R.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                                           "   AND EXISTS (SELECT 1 FROM NOVRA_VEN.ITEM_RECEPCAO_PRODUTO I WHERE I.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO)\n"
                                           "   AND R.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA\n"
                                           "   AND EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_SAIDA NS JOIN NOVRA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
                                           "                WHERE NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA AND IP.MODO_EMBARQUE = 'L')"),
                            {{QStringLiteral("ID_RECEPCAO_PRODUTO"), recepcao},
                             {QStringLiteral("CODIGO_EMPRESA"), q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()},
                             {QStringLiteral("SEQUENCIAL_NOTA"), q->FieldByName(QStringLiteral("SEQUENCIAL_NOTA"))->Value()}});
    if (r->Fields(0)->AsInteger() > 0)
        return;
    if (vVariosDocumentosComLeitor)
        aviso(QStringLiteral("Documento Nº ") + q->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString() +
                  QStringLiteral(", não será possível cancelar a Nota porque a Recepção Física informada não foi Encerrado! Por favor, verifique!"),
              Caption());
    aviso(QStringLiteral("Não é possível cancelar a Nota porque a Recepção Física informada não foi Encerrado! Por favor, verifique!"), Caption());
}

void TF_eDocCancelamento::ValidaPedidoDestino()
{
    const int pedido = valorInformado(edtPedidoDestino, "SEQUENCIAL_PEDIDO_DESTINO");
    if (pedido == 0)
        return;
    TQuery *q = selecao();
    auto esvazia = [this] {
        if (!vVariosDocumentosComLeitor)
            edtPedidoDestino->clear();
        else
            gravaLinha("SEQUENCIAL_PEDIDO_DESTINO", QVariant());
    };
    auto r = edoc_sql::abre(nullptr,
                            QStringLiteral("SELECT /*PRG#16103*/ COUNT(*) TOTAL, MAX(NVL(R.EXPEDIDO, 0)) EXPEDIDO,\n"
                                           "       MAX((SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO_LOTE L\n"
                                           "              JOIN NOVRA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO\n"
                                           "              JOIN NOVRA_VEN.PEDIDO O ON O.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
                                           "             WHERE O.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO AND O.SEQUENCIAL_PEDIDO <> P.SEQUENCIAL_PEDIDO)) EXPEDIDO_PEDIDO,\n"
                                           "       MAX((SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO_LOTE L\n"
                                           "              JOIN NOVRA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO\n"
                                           "             WHERE IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)) EXPEDIDO_PEDIDO_ATUAL\n"
                                           "  FROM NOVRA_VEN.PEDIDO P\n"
                                           "  JOIN NOVRA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
                                           " WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND P.SITUACAO = 'A'"),
                            {{QStringLiteral("PEDIDO"), pedido}, {QStringLiteral("CODIGO_EMPRESA"), q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()}});
    if (r->FieldByName(QStringLiteral("TOTAL"))->AsInteger() == 0)
        aviso(QStringLiteral("Não é possível cancelar a Nota porque o Pedido informado não é valido, não possui Romaneio ou não está na situação de Aprovado! "
                             "Por favor, verifique!"),
              Caption());
    const bool expedido = r->FieldByName(QStringLiteral("EXPEDIDO"))->AsInteger() == 1;
    if (expedido && r->FieldByName(QStringLiteral("EXPEDIDO_PEDIDO"))->AsInteger() > 0) {
        esvazia();
        aviso(QStringLiteral("Não é possível cancelar a Nota porque o Pedido informado possui Romaneio Expedido! Por favor, verifique!"), Caption());
    }
    if (expedido && r->FieldByName(QStringLiteral("EXPEDIDO_PEDIDO_ATUAL"))->AsInteger() > 0) {
        esvazia();
        aviso(QStringLiteral("Não é possível cancelar a Nota porque o Pedido informado possui expedição! Por favor, verifique!"), Caption());
    }
}

bool TF_eDocCancelamento::ValidaPedido(double vOrigem, double vDestino, double vOldDestino)
{
    if (vDestino == vOrigem) {
        MessageBox(QStringLiteral("O Pedido de Destino informado não pode ser o mesmo que o Pedido Origem! "), Caption(), MB_OK | MB_ICONWARNING);
        return false;
    }
    if (vDestino != vOldDestino) {
        auto r = edoc_sql::abre(nullptr, QStringLiteral("SELECT /*PRG#16103*/ COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO_LOTE L\n"
                                                        "  JOIN NOVRA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO\n"
                                                        " WHERE IP.SEQUENCIAL_PEDIDO = :PEDIDO"),
                                {{QStringLiteral("PEDIDO"), vDestino}});
        if (r->Fields(0)->AsInteger() > 0) {
            MessageBox(QStringLiteral("Não é possível cancelar a Nota porque o Pedido informado já esta expedido! Por favor, verifique!"), Caption(),
                       MB_OK | MB_ICONWARNING);
            return false;
        }
    }
    return true;
}

void TF_eDocCancelamento::edtPedidoDestinoExit()
{
    ValidaPedidoDestino();
    newPedido = numero(edtPedidoDestino->text());
    if (newPedido > 0 && !ValidaPedido(selecao()->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat(), newPedido, oldPedido)) {
        edtPedidoDestino->setText(oldPedido > 0 ? QString::number(qint64(oldPedido)) : QString());
        newPedido = oldPedido;
    }
    oldPedido = newPedido;
}

bool TF_eDocCancelamento::validaJustificativa(const QString &justificativa)
{
    if (justificativa.size() < 15) {
        MessageBox(QStringLiteral("A justificativa deve conter mais de 15 caracteres!"), Caption(), MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

void TF_eDocCancelamento::LeDadosTela()
{
    const bool desistencia = rdbDesistenciaVenda->isChecked();
    vMotivoCancelamento = desistencia ? QStringLiteral("D") : QStringLiteral("N");
    vRecepcaoFisica = desistencia ? numero(edtRecepcaoFisica->text()) : 0;
    vPedidoDestino = desistencia ? 0 : numero(edtPedidoDestino->text());
}

void TF_eDocCancelamento::SpeedButton3Click(QObject *)
{
    const QString justificativa = MemoJustificativaCancelamento->Text();
    if (!validaJustificativa(justificativa))
        return;
    if (vNotaFaturamento) {
        if (!rdbDesistenciaVenda->isChecked() && !rdbNovoFaturamento->isChecked())
            aviso(QStringLiteral("ATENÇÃO! Informe o Motivo do Cancelamento. Por favor verifique!"), Caption());
        const bool desistencia = rdbDesistenciaVenda->isChecked();
        TQuery *q = selecao();
        if (vVariosDocumentosComLeitor) {
            for (q->First(); !q->Eof(); q->Next()) {
                if (q->FieldByName(QStringLiteral("QTD_ITENS_LEITOR"))->AsInteger() < 1)
                    continue;
                const QString doc = q->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
                if (desistencia && vExigeRecepcaoFisicaDesistencia && q->FieldByName(QStringLiteral("ID_RECEPCAO_PRODUTO"))->AsInteger() < 1)
                    aviso(QStringLiteral("ATENÇÃO!\rPara o motivo \"Desistência da Venda\" é obrigatório informar uma Recepção Física encerrada para Documento Nº ") +
                              doc + QStringLiteral(",\r\n e a mesma se encontra sem preenchimento! Por favor, verifique!"),
                          Caption());
                if (!desistencia && q->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"))->AsInteger() < 1)
                    aviso(QStringLiteral("ATENÇÃO!\rPara o motivo \"Novo Faturamento\" é obrigatório informar um Pedido de Destino para Documento Nº ") + doc +
                              QStringLiteral(",\r\n e o mesmo se encontra sem preenchimento! Por favor, verifique!"),
                          Caption());
                // Each row's values pass the same checks as the single mode's edits.
                if (desistencia)
                    ValidarRecepcaoFisica();
                else
                    ValidaPedidoDestino();
            }
            q->First();
        } else if (vExistePedidoItensLeitor) {
            if (desistencia && vExigeRecepcaoFisicaDesistencia && edtRecepcaoFisica->text().trimmed().isEmpty()) {
                edtRecepcaoFisica->setFocus();
                aviso(QStringLiteral("ATENÇÃO! Para o motivo \"Desistência da Venda\" é obrigatório informar uma Recepção Física encerrada e a mesma se "
                                     "encontra sem preenchimento! Por favor, verifique!"),
                      Caption());
            }
            if (!desistencia && edtPedidoDestino->text().trimmed().isEmpty()) {
                edtPedidoDestino->setFocus();
                aviso(QStringLiteral("ATENÇÃO! Para o motivo \"Novo Faturamento\" é obrigatório informar uma Pedido de Destino e o mesmo se encontra sem "
                                     "preenchimento! Por favor, verifique!"),
                      Caption());
            }
            // The typed values are checked again: an edit confirmed without leaving it.
            if (desistencia)
                ValidarRecepcaoFisica();
            else
                ValidaPedidoDestino();
        }
    }
    const QVariant utilizaNFe = m_workspace->Q_ParametrosVendas->Active() && !m_workspace->Q_ParametrosVendas->IsEmpty()
                                    ? m_workspace->Q_ParametrosVendas->FieldByName(QStringLiteral("UTILIZA_NFE"))->Value()
                                    : QVariant();
    if (utilizaNFe.toInt() == 1)
        imprime = 0;
    LeDadosTela();
    m_workspace->dadosCancelamento(justificativa, vMotivoCancelamento, imprime, vRecepcaoFisica, vPedidoDestino, true);
    vConfirma = true;
    Close();
}

void TF_eDocCancelamento::B_SairClick(QObject *sender)
{
    LeDadosTela();
    m_workspace->dadosCancelamento(MemoJustificativaCancelamento->Text(), vMotivoCancelamento, 0, vRecepcaoFisica, vPedidoDestino, false);
    TF_Single_Form5::B_SairClick(sender);
}
