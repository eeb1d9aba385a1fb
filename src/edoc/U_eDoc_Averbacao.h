#pragma once
// The insurance endorsement of CT-e at the insurer, as the workspace's CT-e flows call it after a
// send or a resolve; the endorsement itself is the insurer client's.
class TQuery;

class IAverbacaoSeguroCTe {
public:
    virtual ~IAverbacaoSeguroCTe() = default;
    // The CT-e of the selection (rows with ID_CTE), after their answers were stored.
    virtual void averbarSeguroCTe(TQuery *selecao) = 0;
};
