// The "Transporte" tab of the incoming invoice: the carrier, the transport modality and the
// municipalities with their searches and exits, the rule that locks the tab of a transport
// document to what its category imposes, the plate shown by the modality, and the freight letter
// the invoice comes from.
#include "db/DataSource.h"
#include "incoming/CamposNota.h"
#include "incoming/SaidaAlterada.h"
#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal.h"
#include "framework/U_PesquisaGlobal5.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "vcl/Dialogs.h"
#include "vcl/FormBuilder.h"

namespace {

using nota_entrada::editando;

using nota_entrada::campo;
using nota_entrada::lembraTexto;
using nota_entrada::ligaSaida;

// Surrounding spaces are dropped before the comparison, so " 57 " counts as a transport document
// while "55" or an empty model does not. The answer decides in ConfiguraTransporte whether the
// category's rule applies at all.
bool modeloTransporte(const QString &modelo)
{
    const QString m = modelo.trimmed();
    return m == QLatin1String("57") || m == QLatin1String("63") || m == QLatin1String("67");
}

// Colour only: enabling or disabling the control is a separate step, so callers change both
// together to keep the look and the state in agreement.
void pinta(QWidget *w, bool editavel) { SetColor(w, editavel ? clr::clWindow : clr::clMenu); }

}  // namespace

// Runs once the modality and carrier panels have been built, because it finds their edits and
// buttons by object name and uses the results without a null check. The queries created here are
// used by ConfiguraTransporte and exibeCartaFrete, so those two depend on this having run first.
void TF_Nota_Entrada_Detalhe_Novo::montaTransporteEventos()
{
    DBEdit17 = pnModalidadeTransporte->findChild<TDBEdit *>(QStringLiteral("DBEdit17"));
    DBEdit13 = pnTransportadora->findChild<TDBEdit *>(QStringLiteral("DBEdit13"));
    b_modalidade = pnModalidadeTransporte->findChild<TSpeedButton *>(QStringLiteral("b_modalidade"));
    b_transportadora = pnTransportadora->findChild<TSpeedButton *>(QStringLiteral("b_transportadora"));
    // The municipalities where the freight starts and ends.
    TFormBuilder p(pnTransporte);
    p.Linha();
    pnMunicipios = p.Painel("pnMunicipios", 4);
    {
        // This builder works inside the new panel rather than the tab, so both municipality rows
        // become children of pnMunicipios and are enabled or disabled with it.
        TFormBuilder m(pnMunicipios);
        DBEdit19 = m.Campo(QStringLiteral("Município Origem"), "DBEdit19", "ORIGEM_FRETE", 60);
        btnCidadeOrigem = m.Lupa("btnCidadeOrigem");
        m.Texto("DBTextCidadeOrigem", "CID_ORIG_DESC", 2);
        m.Linha();
        DBEdit22 = m.Campo(QStringLiteral("Município Destino"), "DBEdit22", "DESTINO_FRETE", 60);
        btnCidadeDestino = m.Lupa("btnCidadeDestino");
        m.Texto("DBTextCidadeDestino", "CID_DEST_DESC", 2);
    }

    ligaSaida(DBEdit13, [this](QObject *s) { DBEdit13Exit(s); });
    ligaSaida(DBEdit17, [this](QObject *s) { DBEdit17Exit(s); });
    ligaSaida(DBEdit19, [this](QObject *s) { DBEdit19Exit(s); });
    ligaSaida(DBEdit22, [this](QObject *s) { DBEdit22Exit(s); });
    b_transportadora->OnClick = [this](QObject *s) { b_transportadoraClick(s); };
    b_modalidade->OnClick = [this](QObject *s) { b_modalidadeClick(s); };
    btnCidadeOrigem->OnClick = [this](QObject *s) { btnCidadeOrigemClick(s); };
    btnCidadeDestino->OnClick = [this](QObject *s) { btnCidadeDestinoClick(s); };
    // Pairs each edit with the button that searches for it; a new searchable edit needs an entry
    // here as well as its own exit and click links above.
    const std::pair<TEdit *, TSpeedButton *> lupas[] = {{DBEdit13, b_transportadora}, {DBEdit17, b_modalidade}, {DBEdit19, btnCidadeOrigem}, {DBEdit22, btnCidadeDestino}};
    for (const auto &l : lupas)
        nota_entrada::lupaNoF3(l.first, l.second);

    // What the invoice's category imposes on a transport document, only when it imposes something;
    // the modality's own code comes along so that the exit reads the modality the category names.
    Q_ModalidadeTransporte = NovaQuery(this, QStringLiteral("Q_ModalidadeTransporte"),
                                       QStringLiteral("SELECT /*PRG #1754*/ C.TIPO_FRETE, C.ID_MODALIDADE_TRANSPORTE, M.CODIGO_MODALIDADE_TRANSPORTE\n"
                                                      "  FROM NOVRA_MAT.CATEGORIA_NOTA_ENTRADA C\n"
                                                      "  LEFT JOIN NOVRA_MAT.MODALIDADE_TRANSPORTE M ON M.ID_MODALIDADE_TRANSPORTE = C.ID_MODALIDADE_TRANSPORTE\n"
                                                      " WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA\n"
                                                      "   AND (TRIM(C.TIPO_FRETE) IS NOT NULL OR C.ID_MODALIDADE_TRANSPORTE IS NOT NULL)"));
    // The parameter is read from the invoice at each opening, so the query follows the current
    // category. Opening a dataset that is already open does nothing, which is why
    // ConfiguraTransporte closes it first; otherwise the rule of the previous category would stay
    // in force.
    Q_ModalidadeTransporte->BeforeOpen = [this](TDataSet *) {
        Q_ModalidadeTransporte->ParamByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->SetValue(campo(MainTable, "SEQUENCIAL_CATEGORIA_ENTRADA")->Value());
    };

    // The freight letter and its CT-e.
    Q_CartaFrete = NovaQuery(this, QStringLiteral("Q_CartaFrete"),
                             QStringLiteral("SELECT /*PRG #1754*/ C.ID_CTE CHAVE_CTE, C.NUMERO_CTE, C.VALOR_TOTAL VALOR_CTE,\n"
                                            "       F.SEQUENCIAL_CARTA_FRETE CHAVE_CARTA_FRETE,\n"
                                            "       TO_NUMBER(TO_CHAR(C.SERIE) || TO_CHAR(C.NUMERO_CTE)) NUMERO_CARTA_FRETE,\n"
                                            "       F.VALOR_SUBCONTRATACAO VALOR_CARTA_FRETE,\n"
                                            "       TO_CHAR(E.CODIGO_EMPRESA) || ' - ' || E.RAZAO_SOCIAL EMPRESA_CTE\n"
                                            "  FROM NOVRA_FIS.CTE_CARTA_FRETE F\n"
                                            "  JOIN NOVRA_FIS.CTE C ON C.ID_CTE = F.ID_CTE\n"
                                            "  LEFT JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
                                            " WHERE F.SEQUENCIAL_CARTA_FRETE = :SEQUENCIAL_CARTA_FRETE"));
    // The fields come into being when the query opens, so the money format is set here and not at
    // creation. It is applied again after each opening, since closing discards the fields.
    Q_CartaFrete->AfterOpen = [this](TDataSet *) {
        for (const char *c : {"VALOR_CTE", "VALOR_CARTA_FRETE"})
            if (TField *f = Q_CartaFrete->FindField(QString::fromLatin1(c)))
                f->DisplayFormat = QStringLiteral("##,###,##0.00");
    };
    DS_CartaFrete = new TDataSource(this);
    DS_CartaFrete->setObjectName(QStringLiteral("DS_CartaFrete"));
    DS_CartaFrete->SetDataSet(Q_CartaFrete);
    TFormBuilder g(GrCartaFrete);
    const std::pair<const char *, const char *> carta[] = {{"Chave CTe", "CHAVE_CTE"},          {"Número CTe", "NUMERO_CTE"},
                                                           {"Valor CTe", "VALOR_CTE"},          {"Chave Carta Frete", "CHAVE_CARTA_FRETE"},
                                                           {"Carta Frete", "NUMERO_CARTA_FRETE"}, {"Vlr Carta Frete", "VALOR_CARTA_FRETE"},
                                                           {"Empresa", "EMPRESA_CTE"}};
    // Each row is a caption and a text bound to one column of the letter's query. The object name
    // comes from the column: CHAVE_CTE gives DBTextCarta_CHAVE_CTE.
    for (const auto &c : carta) {
        g.Rotulo(QString::fromUtf8(c.first));
        TDBText *t = g.Texto((QStringLiteral("DBTextCarta_") + QString::fromLatin1(c.second)).toLatin1().constData(), c.second);
        // This mark is how ligaCartaFrete tells the letter's texts from other texts in the same
        // group; a text added without it would keep whatever data source the form gave it.
        t->setProperty("cartaFrete", true);
        g.Linha();
    }
    // Comes last because it needs both the data source and the marked texts to exist.
    ligaCartaFrete();
}

// Safe to repeat, as it only sets the same data source again. It has to run after any step that
// binds all texts of the form to the invoice, or the letter's columns would be looked up in the
// wrong dataset.
void TF_Nota_Entrada_Detalhe_Novo::ligaCartaFrete()
{
    // The note's binding of every text of the form leaves the letter's texts on the letter.
    for (TDBText *t : GrCartaFrete->findChildren<TDBText *>())
        if (t->property("cartaFrete").toBool())
            t->SetDataSource(DS_CartaFrete);
}

// Shows the group only for an invoice that has a freight letter. The query is closed before the
// test, so moving to an invoice without a letter also drops the previous letter's data. The
// displayed letter number joins series and CT-e number as text: series 1 and number 2345 give
// 12345.
void TF_Nota_Entrada_Detalhe_Novo::exibeCartaFrete()
{
    // FindField gives null for an absent column instead of raising, so a dataset without this
    // column is treated like an invoice without a letter.
    TField *carta = MainTable ? MainTable->FindField(QStringLiteral("SEQUENCIAL_CARTA_FRETE")) : nullptr;
    Q_CartaFrete->Close();
    if (!carta || carta->IsNull()) {
        GrCartaFrete->setVisible(false);
        return;
    }
    Q_CartaFrete->ParamByName(QStringLiteral("SEQUENCIAL_CARTA_FRETE"))->SetValue(carta->Value());
    Q_CartaFrete->Open();
    GrCartaFrete->setVisible(true);
}

// The search is recursive, so edits inside nested panels are included. Blocking and releasing both
// use this list, which keeps them painting the same set.
QList<QWidget *> TF_Nota_Entrada_Detalhe_Novo::editsTransporte() const
{
    QList<QWidget *> edits;
    for (QWidget *painel : std::initializer_list<QWidget *>{pnTransporte, pnVolumes})
        for (TDBEdit *e : painel->findChildren<TDBEdit *>())
            edits << e;
    return edits;
}

// Disables the inner panels, labels, buttons and texts one by one and not just the outer panels.
// Qt remembers an explicit disable on a child even after its parent is enabled again, so whatever
// is switched off here must be switched on explicitly to come back.
void TF_Nota_Entrada_Detalhe_Novo::BloqueiaTransporte()
{
    for (QWidget *w : std::initializer_list<QWidget *>{pnTransporte, pnVolumes, pnModalidadeFrete, pnModalidadeTransporte, pnTransportadora, pnPlaca, pnMunicipios})
        w->setEnabled(false);
    for (QWidget *painel : std::initializer_list<QWidget *>{pnTransporte, pnVolumes}) {
        for (TLabel *l : painel->findChildren<TLabel *>())
            l->setEnabled(false);
        for (TSpeedButton *b : painel->findChildren<TSpeedButton *>())
            b->setEnabled(false);
        for (TDBText *t : painel->findChildren<TDBText *>())
            t->setEnabled(false);
    }
    pinta(cmbModalidadeFrete, false);
    for (QWidget *e : editsTransporte())
        pinta(e, false);
}

// Undoes the block. Labels and texts are enabled by hand because each was disabled individually.
// The freight modality panel is not in the list of panels enabled below; its state is only read.
void TF_Nota_Entrada_Detalhe_Novo::LiberaTransporte()
{
    for (QWidget *painel : std::initializer_list<QWidget *>{pnTransporte, pnVolumes}) {
        HabilitaControles(painel, true);
        for (TLabel *l : painel->findChildren<TLabel *>())
            l->setEnabled(true);
        for (TDBText *t : painel->findChildren<TDBText *>())
            t->setEnabled(true);
    }
    // The outer panels must be enabled before the next check, since isEnabled() in Qt also answers
    // false while a parent is disabled.
    for (QWidget *w : std::initializer_list<QWidget *>{pnTransporte, pnVolumes, pnTransportadora, pnPlaca, pnMunicipios})
        w->setEnabled(true);
    // The transport modality follows the freight modality.
    pnModalidadeTransporte->setEnabled(pnModalidadeFrete->isEnabled());
    pinta(cmbModalidadeFrete, true);
    for (QWidget *e : editsTransporte())
        pinta(e, true);
}

// Sets the tab's state from the document model, the invoice's situation and the category. Other
// models are released outright. For a transport document everything is blocked first, and the
// branches below then open what the category leaves free, so a part no branch mentions stays
// blocked.
void TF_Nota_Entrada_Detalhe_Novo::ConfiguraTransporte()
{
    TDataSet *n = MainTable;
    if (!n || !n->Active() || !tbsTransporte->TabVisible())
        return;
    if (!modeloTransporte(campo(n, "CODIGO_MODELO_DOCUMENTO")->AsString())) {
        LiberaTransporte();
        return;
    }
    // Outside insert or edit the controls keep their present state, and no default could be
    // written to the invoice anyway.
    if (!editando(n))
        return;
    BloqueiaTransporte();
    Q_ModalidadeTransporte->Close();
    Q_ModalidadeTransporte->Open();
    const QString s = situacao();
    // The query filters out categories with neither a freight type nor a modality, so an empty
    // result means the category imposes nothing. The tab is then released unless the situation is
    // exactly "F".
    if (Q_ModalidadeTransporte->IsEmpty()) {
        if (s != QLatin1String("F"))
            LiberaTransporte();
        else
            BloqueiaTransporte();
        return;
    }
    // The category's defaults overwrite the invoice's own only after a change of category or model;
    // the show lays out what the invoice stored.
    const bool inalterados = m_exibindo || campo(n, "SEQUENCIAL_CATEGORIA_ENTRADA")->AsFloat() == v_sequencial_categoria_entrada_old
                             && campo(n, "CODIGO_MODELO_DOCUMENTO")->AsString() == v_codigo_modelo_documento_old;
    QWidget *rotuloFrete = pnModalidadeFrete->findChild<TLabel *>();
    QWidget *rotuloModalidade = pnModalidadeTransporte->findChild<TLabel *>();
    const QString frete = Q_ModalidadeTransporte->FieldByName(QStringLiteral("TIPO_FRETE"))->AsString().trimmed();
    // A freight type made only of spaces was trimmed to empty and counts as not imposed.
    if (!frete.isEmpty()) {
        if (rotuloFrete)
            rotuloFrete->setEnabled(false);
        pnModalidadeFrete->setEnabled(false);
        pinta(cmbModalidadeFrete, false);
        // The combo's list is loaded before the value is written, so that the imposed type can be
        // matched to an entry.
        if (!Q_ModalidadeFrete->Active()) {
            Q_ModalidadeFrete->Open();
            cmbModalidadeFrete->reloadList();
        }
        if (!inalterados)
            campo(n, "TIPO_FRETE")->SetAsString(frete);
    } else {
        pnModalidadeFrete->setEnabled(true);
        if (rotuloFrete)
            rotuloFrete->setEnabled(true);
        pinta(cmbModalidadeFrete, true);
    }
    const QString modalidade = Q_ModalidadeTransporte->FieldByName(QStringLiteral("ID_MODALIDADE_TRANSPORTE"))->AsString().trimmed();
    if (!modalidade.isEmpty()) {
        if (!inalterados) {
            // The code goes into the field first because DBEdit17Exit reads it from the dataset,
            // not from the edit, and derives the id, description and plate flag from it. That exit
            // tests only the editing state, so it works while the tab is blocked.
            campo(n, "CODIGO_MODALIDADE_TRANSPORTE")->SetValue(Q_ModalidadeTransporte->FieldByName(QStringLiteral("CODIGO_MODALIDADE_TRANSPORTE"))->Value());
            DBEdit17Exit(DBEdit17);
        }
        // Here only the first letter of the situation counts: one starting with C, F or R stays
        // blocked, while "A" would release the tab.
        if (!s.startsWith(QLatin1Char('C')) && !s.startsWith(QLatin1Char('F')) && !s.startsWith(QLatin1Char('R')))
            LiberaTransporte();
    } else {
        if (rotuloModalidade)
            rotuloModalidade->setEnabled(true);
        pnModalidadeTransporte->setEnabled(true);
        pinta(DBEdit17, true);
    }
}

void TF_Nota_Entrada_Detalhe_Novo::ExibePlacaVeiculo(bool exibe) { pnPlaca->setVisible(exibe); }

// Fills the carrier's name and plate from the invoice's carrier code. The button's state stands
// for the lock: when the tab is blocked the button is disabled, and leaving the edit does not
// overwrite the stored plate.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit13Exit(QObject *)
{
    TDataSet *n = MainTable;
    if (!editando(n) || !b_transportadora->isEnabled())
        return;
    TField *codigo = campo(n, "SEQUENCIAL_TRANSPORTADORA");
    // Zero and negative codes are treated as no carrier: the name is cleared and no query runs.
    if (codigo->IsNull() || codigo->AsFloat() <= 0) {
        campo(n, "RAZAO_SOCIAL")->Clear();
        return;
    }
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ T.RAZAO_SOCIAL, T.PLACA_VEICULO, T.UF_PLACA, T.ID_ENTIDADE\n"
                                         "  FROM NOVRA_VEN.TRANSPORTADORA T WHERE T.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL"));
    q->ParamByName(QStringLiteral("SEQUENCIAL"))->SetValue(codigo->Value());
    q->Open();
    if (q->IsEmpty()) {
        MessageBox(QStringLiteral("Tranportadora não encontrada ou não cadastrada!"), QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING);
        if (isVisible())
            DBEdit13->setFocus();
        // Abort raises a silent exception, so nothing below runs, and a caller such as
        // b_transportadoraClick stops as well.
        Abort();
    }
    campo(n, "PLACA_VEICULO")->SetValue(q->FieldByName(QStringLiteral("PLACA_VEICULO"))->Value());
    campo(n, "UF_PLACA")->SetValue(q->FieldByName(QStringLiteral("UF_PLACA"))->Value());
    campo(n, "RAZAO_SOCIAL")->SetValue(BuscaValor(QStringLiteral("NOVRA_VEN.TRANSPORTADORA"), QStringLiteral("RAZAO_SOCIAL"),
                                                  QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), QString(), codigo->Value()));
    // A carrier row without an entity has no entity to check.
    TField *entidade = q->FieldByName(QStringLiteral("ID_ENTIDADE"));
    // Any answer other than 1 is treated as inactive.
    if (!entidade->IsNull() && EntidadeAtiva(entidade->AsFloat()) != 1) {
        MessageBox(QStringLiteral("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "), QStringLiteral("Erro"),
                   MB_OK | MB_ICONERROR);
        if (isVisible())
            DBEdit13->setFocus();
        Abort();
    }
}

void TF_Nota_Entrada_Detalhe_Novo::b_transportadoraClick(QObject *)
{
    if (isVisible())
        DBEdit13->setFocus();
    // The 2 picks the second column, the carrier's code, as the value returned; the modality
    // search passes 1 because its code comes first. Reordering the columns means changing this
    // number too.
    const QVariant v = PesquisaGlobal(QStringLiteral("SELECT /*PRG#4407*/ T.RAZAO_SOCIAL \"Razão Social\", T.SEQUENCIAL_TRANSPORTADORA \"Código\"\n"
                                                     "  FROM NOVRA_VEN.TRANSPORTADORA T\n"
                                                     " WHERE T.RAZAO_SOCIAL LIKE :WordSearch\n"
                                                     " ORDER BY T.RAZAO_SOCIAL"),
                                      2, true);
    if (v.isNull() || !editando(MainTable))
        return;
    campo(MainTable, "SEQUENCIAL_TRANSPORTADORA")->SetValue(v);
    // Writing the field from code does not make the user leave the edit, so the exit logic is
    // called directly. The handler ignores its sender.
    DBEdit13Exit(b_transportadora);
    lembraTexto(DBEdit13);
}

// Turns the typed modality code into id, description and plate flag. An empty code clears the
// first two and sets the flag to 0; an unknown code warns and aborts before any field is changed.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit17Exit(QObject *)
{
    TDataSet *n = MainTable;
    if (!editando(n))
        return;
    const QString codigo = campo(n, "CODIGO_MODALIDADE_TRANSPORTE")->AsString().trimmed();
    if (codigo.isEmpty()) {
        campo(n, "ID_MODALIDADE_TRANSPORTE")->Clear();
        campo(n, "DESCRICAO_MODALIDADE_TRANSP")->SetAsString(QString());
        campo(n, "UTILIZA_PLACA")->SetValue(0);
        return;
    }
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ M.ID_MODALIDADE_TRANSPORTE, M.DESCRICAO_MODALIDADE_TRANSP, M.UTILIZA_PLACA\n"
                                         "  FROM NOVRA_MAT.MODALIDADE_TRANSPORTE M WHERE M.CODIGO_MODALIDADE_TRANSPORTE = :CODIGO"));
    q->ParamByName(QStringLiteral("CODIGO"))->SetAsString(codigo);
    q->Open();
    if (q->IsEmpty()) {
        MessageBox(QStringLiteral("Modalidade de Transporte não encontrada!"), QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING);
        if (isVisible())
            DBEdit17->setFocus();
        Abort();
    }
    // The lookup's columns carry the same names as the invoice's fields, so one name serves for
    // both reading and writing; renaming either side breaks the copy.
    for (const char *c : {"ID_MODALIDADE_TRANSPORTE", "DESCRICAO_MODALIDADE_TRANSP", "UTILIZA_PLACA"})
        campo(n, c)->SetValue(q->FieldByName(QString::fromLatin1(c))->Value());
    // Only the value 1 shows the plate. A null flag reads as 0 and hides it.
    ExibePlacaVeiculo(q->FieldByName(QStringLiteral("UTILIZA_PLACA"))->AsInteger() == 1);
}

void TF_Nota_Entrada_Detalhe_Novo::b_modalidadeClick(QObject *)
{
    if (isVisible())
        DBEdit17->setFocus();
    const QVariant v = PesquisaGlobal(QStringLiteral("SELECT /*PRG#4407*/ M.CODIGO_MODALIDADE_TRANSPORTE \"Código\", M.DESCRICAO_MODALIDADE_TRANSP \"Descrição\"\n"
                                                     "  FROM NOVRA_MAT.MODALIDADE_TRANSPORTE M\n"
                                                     " WHERE M.DESCRICAO_MODALIDADE_TRANSP LIKE :WordSearch\n"
                                                     " ORDER BY M.CODIGO_MODALIDADE_TRANSPORTE"),
                                      1, true);
    if (v.isNull() || !editando(MainTable))
        return;
    campo(MainTable, "CODIGO_MODALIDADE_TRANSPORTE")->SetValue(v);
    DBEdit17Exit(b_modalidade);
    lembraTexto(DBEdit17);
}

// Shared by origin and destination: the first argument names the code's field, the second the
// field for its description. A null code writes a null description without a lookup, so no old
// city name remains.
void TF_Nota_Entrada_Detalhe_Novo::cidadeExit(const char *coluna, const char *descricao)
{
    TDataSet *n = MainTable;
    if (!editando(n))
        return;
    TField *codigo = campo(n, coluna);
    campo(n, descricao)->SetValue(codigo->IsNull() ? QVariant()
                                                   : BuscaValor(QStringLiteral("NOVRA_FIN.CIDADE"), QStringLiteral("DESCRICAO"), QStringLiteral("ID_CIDADE"),
                                                                QString(), codigo->Value()));
}

// Writes only the city's code. The description is left to the caller, which runs the matching exit
// afterwards.
void TF_Nota_Entrada_Detalhe_Novo::pesquisaCidade(TDBEdit *edit, const char *coluna)
{
    if (isVisible())
        edit->setFocus();
    const QVariant v = PesquisaGlobal5(QStringLiteral("SELECT /*PRG #1754*/ C.ID_CIDADE \"Código\", C.DESCRICAO \"Cidade\", C.UF \"UF\"\n"
                                                      "  FROM NOVRA_FIN.CIDADE C"),
                                       {}, 1, 2, 1, pgWordSearch);
    if (v.isNull() || !editando(MainTable))
        return;
    campo(MainTable, coluna)->SetValue(v);
}

void TF_Nota_Entrada_Detalhe_Novo::btnCidadeOrigemClick(QObject *)
{
    pesquisaCidade(DBEdit19, "ORIGEM_FRETE");
    // Runs even when the search was cancelled; it then just derives the description again from the
    // unchanged code.
    DBEdit19Exit(btnCidadeOrigem);
    lembraTexto(DBEdit19);
}

void TF_Nota_Entrada_Detalhe_Novo::btnCidadeDestinoClick(QObject *)
{
    pesquisaCidade(DBEdit22, "DESTINO_FRETE");
    DBEdit22Exit(btnCidadeDestino);
    lembraTexto(DBEdit22);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit19Exit(QObject *) { cidadeExit("ORIGEM_FRETE", "CID_ORIG_DESC"); }

void TF_Nota_Entrada_Detalhe_Novo::DBEdit22Exit(QObject *) { cidadeExit("DESTINO_FRETE", "CID_DEST_DESC"); }
