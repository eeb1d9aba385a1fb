// The invoiced-notes form's undo of an order's billing, the release of printed notes for a new
// print and the delivery order of the load list.
#include "billing/U_Faturamento.h"
#include "billing/U_nota_faturada.h"
#include "db/DatabaseError.h"
#include "framework/U_Preview.h"
#include "framework/UnidadeTrabalho.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <algorithm>

namespace {

// One row per item of the notes under key 0 of NOVRA.CLAUSULA_IN.
const QString kSqlOrdemCarregamento = QStringLiteral(
    "SELECT /*PRG#4492*/ E.RAZAO_SOCIAL NOME_EMPRESA, NVL(E.CNPJ, E.CGC) CNPJ_EMPRESA, E.INSCRICAO_ESTADUAL IE_EMPRESA,\n"
    "       E.FONE FONE_EMPRESA, E.FAX FAX_EMPRESA,\n"
    "       CONCAT(E.ENDERECO, DECODE(E.NUMERO, NULL, NULL, ', ' || E.NUMERO)) ENDERECO_EMPRESA, E.CEP CEP_EMPRESA, E.CIDADE CIDADE_EMPRESA,\n"
    "       E.UF UF_EMPRESA, R.SEQUENCIAL_ROMANEIO, R.DATA_SAIDA, R.PLACA_VEICULO,\n"
    "       NS.CODIGO_CLIENTE, C.RAZAO_SOCIAL NOME_CLIENTE, C.FONE FONE_CLIENTE, C.CGC CNPJ_CLIENTE, C.INSCRICAO_ESTADUAL IE_CLIENTE,\n"
    "       NVL(PR.ENDERECO, C.ENDERECO) ENDERECO_PROPRIEDADE, C.CEP CEP_PROPRIEDADE,\n"
    "       NVL(PR.CIDADE, C.CIDADE) CIDADE_PROPRIEDADE, C.UF UF_PROPRIEDADE, PR.NOME ITINERARIO,\n"
    "       T.RAZAO_SOCIAL NOME_TRANSPORTADORA, T.ENDERECO ENDERECO_TRANSPORTADORA,\n"
    "       NVL(MOT.NOME, R.NOME_MOTORISTA) NOME_MOTORISTA, DECODE(MOT.NOME, NULL, NULL, EN.CNPJ_CPF) CPF_MOTORISTA,\n"
    "       NS.NOTA_SAIDA, P.DESCRICAO DESCRICAO_PRODUTO, UM.DESCRICAO DESCRICAO_UNIDADE, I.QUANTIDADE,\n"
    "       DECODE(P.METODO_CONVERSAO_UNIDADE, 'E', I.QUANTIDADE / NULLIF(P.QUANTIDADE_CAIXA, 0),\n"
    "              I.QUANTIDADE * NVL(P.QUANTIDADE_CAIXA, 1)) QUANTIDADE_CONVERTIDA,\n"
    "       EMB.DESCRICAO EMBALAGEM,\n"
    "       CONCAT(E.CIDADE, ', ') || TO_CHAR(SYSDATE, 'DD') || ' de ' ||\n"
    "       DECODE(TO_CHAR(SYSDATE, 'MM'), '01', 'janeiro', '02', 'fevereiro', '03', 'março', '04', 'abril', '05', 'maio', '06', 'junho',\n"
    "              '07', 'julho', '08', 'agosto', '09', 'setembro', '10', 'outubro', '11', 'novembro', 'dezembro') ||\n"
    "       ' de ' || TO_CHAR(SYSDATE, 'YYYY') DATA_EXTENSO,\n"
    "       SUBSTR(NOVRA_VEN.PKG_ITEM_PEDIDO_LOTE.VOLUMES(I.SEQUENCIAL_ITEM_PEDIDO, P.CODIGO_MATERIAL), 1, 50) VOLUMES\n"
    "  FROM NOVRA_MAT.NOTA_SAIDA NS\n"
    "  JOIN NOVRA_VEN.ITEM_SAIDA_PRODUTO I ON I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA\n"
    "  JOIN NOVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    "  JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NS.CODIGO_EMPRESA\n"
    "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
    "  LEFT JOIN NOVRA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO\n"
    "  LEFT JOIN NOVRA_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
    "  LEFT JOIN NOVRA_AGR.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = PE.ID_PROPRIEDADE_RURAL\n"
    "  LEFT JOIN NOVRA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = NVL(NS.SEQUENCIAL_TRANSPORTADORA, R.SEQUENCIAL_TRANSPORTADORA)\n"
    "  LEFT JOIN NOVRA_RH.FUNCIONARIO MOT ON MOT.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA\n"
    "  LEFT JOIN NOVRA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = MOT.ID_ENTIDADE\n"
    "  LEFT JOIN NOVRA_MAT.UNIDADE_MEDIDA UM ON UM.CODIGO_UNIDADE_MEDIDA = NVL(I.UNIDADE, P.CODIGO_UNIDADE_MEDIDA)\n"
    "  LEFT JOIN NOVRA_VEN.EMBALAGEM EMB ON EMB.SEQUENCIAL_EMBALAGEM = P.SEQUENCIAL_EMBALAGEM\n"
    " WHERE NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0)\n"
    " ORDER BY R.SEQUENCIAL_ROMANEIO, NS.CODIGO_CLIENTE, NS.NOTA_SAIDA, P.DESCRICAO");

}  // namespace

// Adds the buttons, then the delivery order's query and its report. The query has to exist before
// criaOrdemCarregamento, which hands the pointer on to the report.
void TF_Nota_Faturada::criaAcoesDesfazer()
{
    SpeedButton1 = ToolBar1->AddButton(QStringLiteral("SpeedButton1"), QStringLiteral("Liberar Notas"),
                                       QStringLiteral("Liberar as notas selecionadas para uma nova impressão"));
    b_ordem_entrega = ToolBar1->AddButton(QStringLiteral("b_ordem_entrega"), QStringLiteral("&Ordem Entrega"));
    // The last of the three buttons to be created, and the only one habilitaAcoesDesfazer tests:
    // once it is set, SpeedButton1 and b_ordem_entrega are set too.
    B_Desfazer = ToolBar1->AddButton(QStringLiteral("B_Desfazer"), QStringLiteral("Des&fazer"),
                                     QStringLiteral("Exclui as Notas Fiscais geradas e volta a situação do Pedido para Aprovado."));
    SpeedButton1->OnClick = [this](QObject *s) { SpeedButton1Click(s); };
    b_ordem_entrega->OnClick = [this](QObject *s) { b_ordem_entregaClick(s); };
    B_Desfazer->OnClick = [this](QObject *s) { B_DesfazerClick(s); };
    B_Altera->SetCaption(QStringLiteral("&Modifica"));
    B_Altera->setToolTip(QStringLiteral("Modifica a nota corrente"));
    Q_Ordem_Carregamento = NovaQuery(this, QStringLiteral("Q_Ordem_Carregamento"), kSqlOrdemCarregamento);
    criaOrdemCarregamento();
    criaDocumentoSemValidade();
}

// Decides which buttons the company gets, from the billing mode, the line of business and the
// settings. Whether a visible button can be clicked on the current row is settled separately in
// habilitaAcoesDesfazer.
void TF_Nota_Faturada::mostraAcoesDesfazer()
{
    B_Desfazer->setVisible(forma_faturamento == QLatin1String("P"));
    const QString ramo = RamoAtividade();
    const bool frig = ramo == QLatin1String("FRIG") || ramo == QLatin1String("SOAP");
    // True only when all three settings are 1, and then SpeedButton1 is hidden even for FRIG or
    // SOAP. With tipo_ambiente 2 and the others 1 it is shown, provided controla_formulario is 1.
    const bool emissorProducao = utiliza_nfe == 1 && tipo_ambiente == 1 && tipo_emissor == 1;
    SpeedButton1->setVisible(frig && controla_formulario == 1 && !emissorProducao);
    b_ordem_entrega->setVisible(ramo == QLatin1String("AGRI"));
    B_Altera->setVisible(ValorConfiguracao(QStringLiteral("faturamento_manual")).toInt() == 1);
    mostraReceituario(Q_Nota_Fiscal, true);
}

void TF_Nota_Faturada::habilitaAcoesDesfazer(TDataSet *ds)
{
    if (!B_Desfazer)
        return;
    // Guards the field reads below: on a closed or empty dataset the situation stays empty and &&
    // stops before the other fields are touched, so the buttons are disabled.
    const bool linha = ds->Active() && !ds->IsEmpty();
    const QString situacao = linha ? ds->FieldByName(QStringLiteral("SITUACAO"))->AsString() : QString();
    // Undo is offered only on the row whose number equals MAIOR_NOTA. With MAIOR_NOTA 120, note
    // 119 keeps the button disabled and note 120 enables it unless its situation is 'I'.
    B_Desfazer->setEnabled(linha && situacao != QLatin1String("I") &&
                           ds->FieldByName(QStringLiteral("NOTA_SAIDA"))->AsFloat() == ds->FieldByName(QStringLiteral("MAIOR_NOTA"))->AsFloat());
    // Release needs the very situation that rules out undo, so no row has both buttons enabled.
    SpeedButton1->setEnabled(linha && situacao == QLatin1String("I"));
    b_ordem_entrega->setEnabled(linha);
    B_Altera->setEnabled(linha && situacao == QLatin1String("G") && ds->FieldByName(QStringLiteral("ALTERAR_NOTA_SAIDA"))->AsInteger() == 1);
    mostraReceituario(ds, false);
}

// Undoes the billing of the current row's order in the current load. The package receives the load
// and the order, not a note, so the row serves only to name the order. Afterwards the grid, the
// labels and the weight are brought up to date.
void TF_Nota_Faturada::B_DesfazerClick(QObject *)
{
    if (!Q_Nota_Fiscal->Active() || Q_Nota_Fiscal->IsEmpty())
        return;
    if (MessageBox(QStringLiteral("Deseja desfazer faturamento?"), Caption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The package's work is all or nothing on the workspace's connection.
    TDatabase *db = F_Faturamento ? F_Faturamento->Q_Romaneio->database() : Q_Nota_Fiscal->database();
    {
        // The unit lives only in this block, so it has ended before the message box waits for the
        // user and before the grid is read again. If ExecSQL throws, confirma is not reached.
        UnidadeTrabalho unidade(db, QStringLiteral("desfazer_faturamento"));
        auto q = NovaConsulta(QStringLiteral("BEGIN NOVRA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(:seq_romaneio, :sequencial_pedido); END;"));
        q->ParamByName(QStringLiteral("seq_romaneio"))->SetAsFloat(romaneioAtual());
        q->ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(Q_Nota_Fiscal->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat());
        q->ExecSQL();
        unidade.confirma();
    }
    MessageBox(QStringLiteral("Processamento Concluído!"), Caption(), MB_OK | MB_ICONINFORMATION);
    Ativa_Query(romaneioAtual());
    // Label3 shows the LINHA of the last row, hence the move to the end. When the undo leaves no
    // rows the label is blanked instead of reading a field.
    Q_Nota_Fiscal->Last();
    Label3->SetCaption(Q_Nota_Fiscal->IsEmpty() ? QString() : QString::number(Q_Nota_Fiscal->FieldByName(QStringLiteral("LINHA"))->AsInteger()));
    Label4->SetCaption(FormatFloat(QStringLiteral("###,###,##0.00"), Q_Total->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat()));
    CalculaPeso();
}

// Puts printed notes back into the generated state. The selection is split first, printed notes
// into key 0 of NOVRA.CLAUSULA_IN and the numbers of the others into a message; then the user is
// asked, and one UPDATE over key 0 makes the change.
void TF_Nota_Faturada::SpeedButton1Click(QObject *)
{
    if (!Q_Nota_Fiscal->Active() || Q_Nota_Fiscal->IsEmpty())
        return;
    auditaNotaAtual(QStringLiteral("Liberação"), QStringLiteral("update"));
    // Taken before the loop moves the dataset, since moving the current row clears the grid's
    // selection.
    const std::vector<TBookmark> selecao = selecaoNaOrdemDaGrade();
    const TBookmark atual = Q_Nota_Fiscal->GetBookmark();
    // The current row itself must be selected. With rows 3 and 5 selected and the cursor on row 7
    // the release is refused, just as with no selection.
    if (selecao.empty() || std::find(selecao.begin(), selecao.end(), atual) == selecao.end()) {
        MessageBox(QStringLiteral("ATENÇÃO: É necessário selecionar a(s) nota(s) !"), Caption(), MB_OK | MB_ICONINFORMATION);
        SetActiveControl(DBGrid1);
        Abort();
    }
    // Only printed notes go back for a new print; the others are named and left as they are.
    LimpaClausulaIn(0);
    QStringList deixadas;
    int liberadas = 0;
    // Keeps the grid from following the loop from row to row. Both ways out return to the starting
    // row before the controls are enabled again; without the catch an error would leave them
    // disabled.
    Q_Nota_Fiscal->DisableControls();
    try {
        for (TBookmark b : selecao) {
            Q_Nota_Fiscal->GotoBookmark(b);
            if (Q_Nota_Fiscal->FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("I")) {
                // For a selection in the situations 'I', 'G', 'I', key 0 gets two notes, liberadas
                // ends at 2 and deixadas holds one number.
                InsereClausulaIn(0, Q_Nota_Fiscal->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
                ++liberadas;
            } else {
                deixadas << Q_Nota_Fiscal->FieldByName(QStringLiteral("NOTA_SAIDA"))->AsString();
            }
        }
    } catch (...) {
        Q_Nota_Fiscal->GotoBookmark(atual);
        Q_Nota_Fiscal->EnableControls();
        throw;
    }
    Q_Nota_Fiscal->GotoBookmark(atual);
    Q_Nota_Fiscal->EnableControls();
    const QString naoImpressas = QStringLiteral("Notas não impressas, não liberadas: ") + deixadas.join(QStringLiteral(", "));
    // Key 0 is empty here, so there is nothing to ask or update; the message only names the notes
    // passed over.
    if (liberadas == 0) {
        MessageBox(naoImpressas, Caption(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (MessageBox(QStringLiteral("Deseja liberar as Notas Selecionadas para uma nova impressão? "), Caption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The situation is tested again because the loop judged rows read earlier: a note that has
    // left 'I' by the time the user answers is not touched. Number and situation change together,
    // so note 512 in 'I' becomes 1512 in 'G'.
    auto q = NovaConsulta(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA SET NOTA_SAIDA = NOTA_SAIDA + 1000, SITUACAO = 'G'\n"
                                         " WHERE SITUACAO = 'I' AND SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0)"));
    q->ExecSQL();
    MessageBox(deixadas.isEmpty() ? QStringLiteral("Processo concluído com sucesso!")
                                  : QStringLiteral("Processo concluído com sucesso!\r") + naoImpressas,
               Caption(), MB_OK | MB_ICONINFORMATION);
    Ativa_Query(romaneioAtual());
}

// Previews the delivery order for the whole load of the current row, not for the selected notes.
// The load's notes in 'G' or 'I' go to key 0, where the report's query looks them up, so the list
// must be complete before the preview runs.
void TF_Nota_Faturada::b_ordem_entregaClick(QObject *)
{
    if (!Q_Nota_Fiscal->Active() || Q_Nota_Fiscal->IsEmpty())
        return;
    LimpaClausulaIn(0);
    auto notas = NovaConsulta(QStringLiteral("SELECT SEQUENCIAL_NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA\n"
                                             " WHERE SEQUENCIAL_ROMANEIO = :romaneio AND SITUACAO IN ('G', 'I')\n"
                                             " ORDER BY SEQUENCIAL_ROMANEIO, SEQUENCIAL_NOTA_SAIDA"));
    notas->ParamByName(QStringLiteral("romaneio"))->SetAsFloat(Q_Nota_Fiscal->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat());
    notas->Open();
    if (notas->IsEmpty()) {
        MessageBox(QStringLiteral("Não há ordens de entrega a serem impressas !"), Caption(), MB_OK | MB_ICONINFORMATION);
        Abort();
    }
    for (; !notas->Eof(); notas->Next())
        InsereClausulaIn(0, notas->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
    // A query still open would keep the rows of an earlier key 0 list. It is closed again after
    // the preview, whether that ends normally or throws.
    Q_Ordem_Carregamento->Close();
    RP_Ordem_Carregamento->DeviceType = QStringLiteral("Screen");
    // Deleted by hand on both paths; as a child of this form it would otherwise stay alive until
    // the form is destroyed.
    auto *preview = new TF_Preview(this);
    try {
        preview->Execute(RP_Ordem_Carregamento);
    } catch (...) {
        delete preview;
        Q_Ordem_Carregamento->Close();
        throw;
    }
    delete preview;
    Q_Ordem_Carregamento->Close();
}

// Gives other callers the query that fits CriaOrdemEntrega. It has no parameters: the notes are
// chosen by filling key 0 of NOVRA.CLAUSULA_IN before it is opened.
QString SqlOrdemEntrega() { return kSqlOrdemCarregamento; }

void TF_Nota_Faturada::criaOrdemCarregamento()
{
    RP_Ordem_Carregamento = CriaOrdemEntrega(this, Q_Ordem_Carregamento, QStringLiteral("CODIGO_CLIENTE"), false);
}

// Builds the report over dados: a page header with the company and the load, then per value of
// quebra a header with customer and carrier, a line per item and a footer to sign. A group breaks
// when quebra changes between rows, so dados must come sorted by it and must supply the fields
// named below. novaPagina starts each group on a new page.
TppReport *CriaOrdemEntrega(QObject *owner, TDataSet *dados, const QString &quebra, bool novaPagina)
{
    TppReport *r = new TppReport(owner);
    r->setObjectName(QStringLiteral("RP_Ordem_Carregamento"));
    r->DataSet = dados;
    r->ReportTitle = QStringLiteral("Ordem de Entrega");
    auto rotulo = [](TReportBand *band, const QString &texto, double left, double top, double width) {
        auto *l = new TReportLabel(band, texto);
        l->Left = left;
        l->Top = top;
        l->Width = width;
        return l;
    };
    auto campo = [](TReportBand *band, const char *nome, double left, double top, double width) {
        auto *t = new TReportDBText(band, QString::fromLatin1(nome));
        t->Left = left;
        t->Top = top;
        t->Width = width;
        return t;
    };

    TReportBand *cabecalho = r->Band(TBandType::rbPageHeader);
    cabecalho->Height = 34;
    auto *logo = new TReportImage(cabecalho);
    logo->Width = 30;
    logo->Height = 18;
    logo->Stretch = true;
    logo->KeepAspect = true;
    auto *titulo = rotulo(cabecalho, QStringLiteral("Ordem de Entrega"), 70, 0, 60);
    titulo->Font.setPointSize(14);
    titulo->Font.setBold(true);
    titulo->Height = 7;
    rotulo(cabecalho, QStringLiteral("Nº"), 150, 0, 8);
    campo(cabecalho, "SEQUENCIAL_ROMANEIO", 158, 0, 30);
    rotulo(cabecalho, QStringLiteral("Data"), 150, 6, 8);
    campo(cabecalho, "DATA_SAIDA", 158, 6, 30)->DisplayFormat = QStringLiteral("dd/mm/yyyy");
    campo(cabecalho, "NOME_EMPRESA", 35, 9, 110);
    rotulo(cabecalho, QStringLiteral("CNPJ:"), 35, 14, 11);
    campo(cabecalho, "CNPJ_EMPRESA", 46, 14, 40);
    rotulo(cabecalho, QStringLiteral("Insc.Est.:"), 90, 14, 16);
    campo(cabecalho, "IE_EMPRESA", 106, 14, 35);
    rotulo(cabecalho, QStringLiteral("Fone:"), 145, 14, 10);
    campo(cabecalho, "FONE_EMPRESA", 155, 14, 35);
    rotulo(cabecalho, QStringLiteral("Fax:"), 145, 19, 10);
    campo(cabecalho, "FAX_EMPRESA", 155, 19, 35);
    rotulo(cabecalho, QStringLiteral("End.:"), 35, 19, 10);
    campo(cabecalho, "ENDERECO_EMPRESA", 45, 19, 95);
    rotulo(cabecalho, QStringLiteral("Cep:"), 35, 24, 9);
    campo(cabecalho, "CEP_EMPRESA", 44, 24, 25);
    rotulo(cabecalho, QStringLiteral("Cidade:"), 72, 24, 14);
    campo(cabecalho, "CIDADE_EMPRESA", 86, 24, 55);
    rotulo(cabecalho, QStringLiteral("UF:"), 145, 24, 7);
    campo(cabecalho, "UF_EMPRESA", 152, 24, 10);
    auto *linha = new TReportLine(cabecalho, TLinePosition::lpBottom);
    linha->Top = 31;
    linha->Width = r->PrintableWidth();
    linha->Height = 2;
    // The logo once, when the report first prints; a company without one prints none.
    bool logoCarregado = false;
    // The flag is captured by value in a mutable lambda, so it lives on in the stored handler
    // after this function returns; a reference to the local would dangle.
    r->BeforePrint = [logo, logoCarregado](TCustomReport *) mutable {
        if (!logo->Visible || logoCarregado)
            return;
        try {
            if (std::unique_ptr<QImage> img = LogotipoEmpresa())
                logo->Picture = *img;
        } catch (...) {
        }
        // Set even when there was no logo or loading it failed, so a later print does not try
        // again. The swallowed error lets the delivery order print without a picture.
        logoCarregado = true;
    };

    // With quebra CODIGO_CLIENTE, the items of notes 101 and 102 of one customer share a single
    // header and one pair of signatures.
    TReportGroup *cliente = r->AddGroup(quebra);
    cliente->NewPage = novaPagina;
    TReportBand *gc = cliente->Header();
    gc->Height = 40;
    rotulo(gc, QStringLiteral("Cliente:"), 0, 2, 16);
    campo(gc, "NOME_CLIENTE", 16, 2, 110);
    rotulo(gc, QStringLiteral("Fone:"), 135, 2, 10);
    campo(gc, "FONE_CLIENTE", 145, 2, 45);
    rotulo(gc, QStringLiteral("Endereço:"), 0, 7, 18);
    campo(gc, "ENDERECO_PROPRIEDADE", 18, 7, 110);
    rotulo(gc, QStringLiteral("Cidade:"), 0, 12, 14);
    campo(gc, "CIDADE_PROPRIEDADE", 14, 12, 60);
    rotulo(gc, QStringLiteral("UF:"), 78, 12, 7);
    campo(gc, "UF_PROPRIEDADE", 85, 12, 10);
    rotulo(gc, QStringLiteral("Cep:"), 100, 12, 9);
    campo(gc, "CEP_PROPRIEDADE", 109, 12, 25);
    rotulo(gc, QStringLiteral("CNPJ:"), 0, 17, 11);
    campo(gc, "CNPJ_CLIENTE", 11, 17, 45);
    rotulo(gc, QStringLiteral("Insc.Est.:"), 60, 17, 16);
    campo(gc, "IE_CLIENTE", 76, 17, 40);
    rotulo(gc, QStringLiteral("Transportador:"), 0, 22, 25);
    campo(gc, "NOME_TRANSPORTADORA", 25, 22, 70);
    campo(gc, "ENDERECO_TRANSPORTADORA", 98, 22, 92);
    rotulo(gc, QStringLiteral("Motorista:"), 0, 27, 18);
    campo(gc, "NOME_MOTORISTA", 18, 27, 70);
    rotulo(gc, QStringLiteral("CPF:"), 92, 27, 9);
    campo(gc, "CPF_MOTORISTA", 101, 27, 35);
    rotulo(gc, QStringLiteral("Placa:"), 140, 27, 11);
    campo(gc, "PLACA_VEICULO", 151, 27, 25);
    rotulo(gc, QStringLiteral("Itinerário:"), 0, 32, 18);
    campo(gc, "ITINERARIO", 18, 32, 170);
    struct Coluna {
        const char *titulo, *campo;
        double left, width;
    };
    // Each entry gives both the title in the group header and the field in the detail band, which
    // keeps them aligned. Columns adjoin, as 20 + 70 = 90, except that Quantidade ends at 137 and
    // Volumes starts at 140: the quantity is right-aligned and would otherwise touch the next
    // text.
    const Coluna colunas[] = {{"Nota", "NOTA_SAIDA", 0, 20},        {"Produto", "DESCRICAO_PRODUTO", 20, 70},
                              {"Unidade", "DESCRICAO_UNIDADE", 90, 25}, {"Quantidade", "QUANTIDADE", 115, 22},
                              {"Volumes", "VOLUMES", 140, 50}};
    TReportBand *detalhe = r->Band(TBandType::rbDetail);
    detalhe->Height = 5;
    for (const Coluna &c : colunas) {
        rotulo(gc, QString::fromUtf8(c.titulo), c.left, 36, c.width)->Font.setBold(true);
        TReportDBText *d = campo(detalhe, c.campo, c.left, 0, c.width);
        if (QLatin1String(c.campo) == QLatin1String("QUANTIDADE")) {
            // Groups the thousands, shows no decimals and keeps the minus sign of a negative
            // quantity.
            d->DisplayFormat = QStringLiteral("#,0;-#,0");
            d->Alignment = TAlignment::taRightJustify;
        }
    }
    // Positions are fixed within the 46: the declaration takes 4 to 13, the date starts at 15, the
    // signature lines lie at 30 and the last names row starts at 40. Moving one part means
    // checking the others.
    TReportBand *rc = cliente->Footer();
    rc->Height = 46;
    auto *declaracao = rotulo(rc, QStringLiteral("Declaro para os devidos fins, que retirei os produtos acima discriminados em perfeito "
                                                 "estado e condições de uso."),
                              0, 4, r->PrintableWidth());
    declaracao->WordWrap = true;
    declaracao->Height = 9;
    campo(rc, "DATA_EXTENSO", 0, 15, 120);
    rotulo(rc, QStringLiteral("Responsável pela Entrega"), 0, 32, 80);
    campo(rc, "NOME_EMPRESA", 0, 36, 90);
    campo(rc, "CNPJ_EMPRESA", 0, 40, 60);
    campo(rc, "NOME_CLIENTE", 100, 36, 90);
    campo(rc, "CNPJ_CLIENTE", 100, 40, 60);
    // The line at 0 stands over the company's name and the one at 100 over the customer's; at 85
    // wide they leave a gap of 15.
    for (double left : {0.0, 100.0}) {
        auto *assinatura = new TReportLine(rc, TLinePosition::lpTop);
        assinatura->Left = left;
        assinatura->Top = 30;
        assinatura->Width = 85;
        assinatura->Height = 1;
    }
    return r;
}
